#pragma once

#include <signal.h>

#include <array>

// The signals that end a run with the tab saved: they are caught, and
// blocked but in the terminal's wait, so that the rescue file is written
// before the process ends. A crash signal (SEGV, BUS, ILL, FPE, ABRT) leaves
// no room for that: the journal is what remains of the tab then.
constexpr std::array<int, 9> endSignals = {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGUSR1,
                                           SIGUSR2, SIGALRM, SIGXCPU, SIGPIPE};
