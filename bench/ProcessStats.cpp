/*
 * Reads a process's CPU time and peak memory as text from its /proc entries. Each call opens its
 * entry afresh, so a caller can take the difference of two readings around a span of work. An
 * entry that cannot be opened ends in an exception.
 */
#include "ProcessStats.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace ProcessStats {
namespace {

std::string readFile(const std::string& name)
{
    std::ifstream in(name);
    if (!in)
        throw std::runtime_error("cannot read " + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string procFile(pid_t pid, const char* name)
{
    return readFile("/proc/" + std::to_string(pid) + "/" + name);
}

// utime + stime, fields 14 and 15 of /proc/PID/stat; the fields are counted
// after the command name in parentheses, which may hold blanks.
double statSeconds(pid_t pid)
{
    const std::string stat = procFile(pid, "stat");
    // The last ')' is sought because the name may hold one too: in "7 (a) b) S 1" the text left is
    // "S 1", which begins at field 3, so the loop drops 11 fields.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string skipped;
    for (int field = 3; field < 14; ++field)
        fields >> skipped;
    double userTicks = 0;
    double systemTicks = 0;
    fields >> userTicks >> systemTicks;
    return (userTicks + systemTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

CpuTime cpuTime(pid_t pid)
{
    CpuTime time;
    time.statSeconds = statSeconds(pid);
    std::istringstream(procFile(pid, "schedstat")) >> time.scheduledNanoseconds;
    return time;
}

long peakResidentKb(pid_t pid)
{
    std::istringstream status(procFile(pid, "status"));
    // Past the six characters of the label, stol skips the blanks and stops before the unit.
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::stol(line.substr(6));
    throw std::runtime_error("no VmHWM in /proc status");
}

}  // namespace ProcessStats
