#include "platform/ProcessInfo.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace ProcessInfo {

int ownId()
{
    return static_cast<int>(::getpid());
}

bool running(int processId)
{
    return processId > 0 && (::kill(processId, 0) == 0 || errno == EPERM);
}

std::optional<std::filesystem::path> stateHome()
{
    if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && state[0] == '/')
        return std::filesystem::path(state);
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        return std::filesystem::path(home) / ".local" / "state";
    return std::nullopt;
}

}  // namespace ProcessInfo
