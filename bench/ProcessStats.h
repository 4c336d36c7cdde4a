#pragma once

#include <sys/types.h>

#include <cstdint>

// What the kernel reports about a running process under /proc.
namespace ProcessStats {

// CPU time used so far, user and system together: as utime + stime (clock
// ticks, usually 10 ms) and as the scheduler's exact figure.
struct CpuTime {
    double statSeconds = 0;
    std::uint64_t scheduledNanoseconds = 0;
};

CpuTime cpuTime(pid_t pid);

// The peak resident set size (VmHWM) in kB.
long peakResidentKb(pid_t pid);

}  // namespace ProcessStats
