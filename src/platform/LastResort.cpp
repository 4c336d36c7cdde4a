#include "platform/LastResort.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <exception>

namespace {

// The standard signals whose default action ends the process, but SIGKILL
// and the ending signals TtyTerminal catches (EndSignals.h).
constexpr std::array<int, 11> fatalSignals = {
    SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSYS, SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL,
};

// Everything a handler reads is here, filled before the terminal is held.
struct Rescue {
    std::array<char, 256> bytes{};
    std::size_t length = 0;
    termios modes{};
    volatile std::sig_atomic_t held = 0;
    std::array<struct sigaction, fatalSignals.size()> previousActions{};
    std::terminate_handler previousTerminate = nullptr;
    stack_t previousStack{};
    // A handler must still run when the crash was the stack running out.
    alignas(16) std::array<char, 64 * 1024> stack{};
};

Rescue rescue;

// Only async-signal-safe calls from here to the end of onFatalSignal.
void restoreTerminal()
{
    if (rescue.held == 0)
        return;
    rescue.held = 0;
    const char* next = rescue.bytes.data();
    std::size_t left = rescue.length;
    while (left > 0) {
        const ssize_t written = write(STDOUT_FILENO, next, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &rescue.modes);
}

// Runs with the default action already back (SA_RESETHAND) and the signal
// not blocked (SA_NODEFER), so raising it again ends the process at once.
void onFatalSignal(int number)
{
    restoreTerminal();
    raise(number);
}

[[noreturn]] void onTerminate()
{
    restoreTerminal();
    if (rescue.previousTerminate != nullptr)
        rescue.previousTerminate();
    std::abort();
}

}  // namespace

namespace LastResort {

void install()
{
    rescue.held = 0;
    const stack_t stack{rescue.stack.data(), 0, rescue.stack.size()};
    sigaltstack(&stack, &rescue.previousStack);

    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    action.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < fatalSignals.size(); ++i) {
        sigaction(fatalSignals[i], nullptr, &rescue.previousActions[i]);
        if (rescue.previousActions[i].sa_handler != SIG_IGN)
            sigaction(fatalSignals[i], &action, nullptr);
    }
    rescue.previousTerminate = std::set_terminate(onTerminate);
}

void uninstall()
{
    rescue.held = 0;
    std::set_terminate(rescue.previousTerminate);
    for (std::size_t i = 0; i < fatalSignals.size(); ++i)
        sigaction(fatalSignals[i], &rescue.previousActions[i], nullptr);
    sigaltstack(&rescue.previousStack, nullptr);
}

void prepare(std::string_view resetBytes, const termios& modes)
{
    rescue.held = 0;
    rescue.length = std::min(resetBytes.size(), rescue.bytes.size());
    std::copy_n(resetBytes.begin(), rescue.length, rescue.bytes.begin());
    rescue.modes = modes;
}

void setHeld(bool held)
{
    rescue.held = held ? 1 : 0;
}

}  // namespace LastResort
