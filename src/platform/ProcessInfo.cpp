#include "platform/ProcessInfo.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

namespace ProcessInfo {

int ownId()
{
    return static_cast<int>(::getpid());
}

bool running(int processId)
{
    if (processId <= 0 || (::kill(processId, 0) != 0 && errno != EPERM))
        return false;
    // Its state follows the name in parentheses, which may itself hold any
    // character: "Z" for a process that has ended.
    std::ifstream status("/proc/" + std::to_string(processId) + "/stat");
    std::string line;
    std::getline(status, line);
    const std::size_t nameEnd = line.rfind(')');
    return nameEnd == std::string::npos || nameEnd + 2 >= line.size() || line[nameEnd + 2] != 'Z';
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
