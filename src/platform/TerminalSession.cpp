#include "platform/TerminalSession.h"

#include <unistd.h>

#include <csignal>
#include <iostream>
#include <optional>
#include <string>

#include "platform/TtyTerminal.h"
#include "platform/EndSignals.h"

namespace {

// Ends the process by the signal, as if we had never caught it.
[[noreturn]] void raiseAgain(int number)
{
    std::signal(number, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, number);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(number);
    std::_Exit(128 + number);  // in case the signal did not end us
}

struct Outcome {
    std::optional<int> signal;    // the signal that ended the run
    std::optional<std::string> failure;  // what an escaping exception said
};

Outcome runOn(TtyTerminal& terminal, const std::function<void(Terminal&)>& body)
{
    try {
        body(terminal);
        return {};
    } catch (const TerminalSignal& received) {
        return {received.number, std::nullopt};
    } catch (const std::exception& error) {
        return {std::nullopt, error.what()};
    } catch (...) {
        return {std::nullopt, "an unknown failure"};
    }
}

// The ending signals blocked; the mask they were blocked from.
sigset_t blockEndSignals()
{
    sigset_t ends;
    sigemptyset(&ends);
    for (const int number : endSignals)
        sigaddset(&ends, number);
    sigset_t before;
    sigprocmask(SIG_BLOCK, &ends, &before);
    return before;
}

}  // namespace

int runInTerminal(const std::function<void(Terminal&)>& body, const AfterCutShortRun& afterCutShort)
{
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::cerr << "fretly: standard input and output must be a terminal\n";
        return 1;
    }
    const sigset_t maskBefore = blockEndSignals();
    Outcome outcome;
    try {
        TtyTerminal terminal;
        outcome = runOn(terminal, body);
        terminal.restore();
    } catch (const std::exception& error) {
        outcome.failure = error.what();
    }
    if (outcome.signal) {
        if (const std::optional<int> status = afterCutShort ? afterCutShort() : std::nullopt)
            return *status;
        raiseAgain(*outcome.signal);
    }
    if (outcome.failure) {
        // The tab is saved first: the failure may be memory running out.
        if (afterCutShort)
            static_cast<void>(afterCutShort());
        sigprocmask(SIG_SETMASK, &maskBefore, nullptr);
        std::cerr << "fretly: " << *outcome.failure << '\n';
        return 1;
    }
    sigprocmask(SIG_SETMASK, &maskBefore, nullptr);
    return 0;
}
