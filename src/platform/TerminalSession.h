#pragma once

#include <functional>

#include "seam/Terminal.h"

// Runs the editor on the real terminal and gives the terminal back as it was
// on every way out. Returns the exit status: 0 when `body` returns, 1 when it
// throws (the failure is printed to standard error) or when standard input or
// output is no terminal. When SIGTERM, SIGHUP or SIGINT ends the run, the
// terminal is restored and the signal raised again with its default action,
// so the process ends by that signal. A crash, another fatal signal and
// std::terminate still give the terminal back (LastResort).
int runInTerminal(const std::function<void(Terminal&)>& body);
