#pragma once

#include <functional>
#include <optional>

#include "seam/Terminal.h"

// What is left to do once an ending signal (EndSignals.h), the terminal
// going away (counted as SIGHUP) or an uncaught exception has cut a run
// short and the terminal is given back: it gives the exit status, or
// nothing to end the process by the signal itself.
using AfterCutShortRun = std::function<std::optional<int>()>;

// Runs the editor on the real terminal and gives the terminal back as it was
// on every way out. Returns the exit status: 0 when `body` returns, 1 when it
// throws (`afterCutShort` runs, then the failure is printed to standard
// error) or when standard input or output is no terminal. When an ending
// signal or a hang-up ends the run, the terminal is restored and
// `afterCutShort` runs; it returns the status that gives, where it gives
// none (or is empty) the signal is raised again with its default action, so
// the process ends by that signal. From the start of the run the ending
// signals are blocked but in the terminal's wait, so no second one can end
// the process while `afterCutShort` runs; the status is returned with them
// still blocked. A crash, another fatal signal
// and std::terminate still give the terminal back (LastResort).
int runInTerminal(const std::function<void(Terminal&)>& body, const AfterCutShortRun& afterCutShort = {});
