/*
 * Gives this process's number and works out the folder for its state from the environment.
 */
#include "platform/ProcessInfo.h"

#include <unistd.h>

#include <cstdlib>

namespace ProcessInfo {

int ownId()
{
    return static_cast<int>(::getpid());
}

std::optional<std::filesystem::path> stateHome()
{
    // A relative or empty value is passed over like an unset one.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && state[0] == '/')
        return std::filesystem::path(state);
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        return std::filesystem::path(home) / ".local" / "state";
    return std::nullopt;
}

}  // namespace ProcessInfo
