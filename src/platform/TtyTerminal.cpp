#include "platform/TtyTerminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/EndSignals.h"
#include "platform/LastResort.h"
#include "platform/LocaleNames.h"
#include "platform/TerminfoEntry.h"

namespace {

// Set by the signal handlers, read by the blocking wait.
volatile std::sig_atomic_t endSignal = 0;  // one of endSignals
volatile std::sig_atomic_t resized = 0;    // SIGWINCH
volatile std::sig_atomic_t stopAsked = 0;  // SIGTSTP
volatile std::sig_atomic_t continued = 0;  // SIGCONT

void onEnd(int number)
{
    endSignal = number;
}

void onResize(int)
{
    resized = 1;
}

void onStopAsked(int)
{
    stopAsked = 1;
}

void onContinued(int)
{
    continued = 1;
}

// The ending signals, then those of the terminal's own; the order matches
// TtyTerminal::originalActions_.
constexpr std::array<int, endSignals.size() + 3> caughtSignals = [] {
    std::array<int, endSignals.size() + 3> all{};
    std::copy(endSignals.begin(), endSignals.end(), all.begin());
    all[endSignals.size()] = SIGWINCH;
    all[endSignals.size() + 1] = SIGTSTP;
    all[endSignals.size() + 2] = SIGCONT;
    return all;
}();

using Handler = void (*)(int);

Handler handlerOf(int number)
{
    switch (number) {
    case SIGWINCH: return onResize;
    case SIGTSTP: return onStopAsked;
    case SIGCONT: return onContinued;
    default: return onEnd;
    }
}

// How long a lone Escape byte waits for the rest of a sequence: long enough
// for a sequence split on its way over a network link.
constexpr auto EscapeDelay = std::chrono::milliseconds(100);

// A wait that has just found no input answers a look without waiting, as
// the editor's check points take one after another, without a second look
// this soon: a key that comes meanwhile is seen by the next wait at once.
constexpr auto stillQuiet = std::chrono::milliseconds(1);

// Keys come byte by byte as typed, none of them taken by the line
// discipline (Ctrl+C, Ctrl+Z and Ctrl+S are keys like others), unechoed;
// Enter is a carriage return. What is written goes out as it is.
termios rawModes(termios modes)
{
    modes.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL | ICANON | ISIG | IEXTEN));
    modes.c_iflag &= static_cast<tcflag_t>(~(IXON | BRKINT | PARMRK | ICRNL | INLCR | IGNCR));
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    return modes;
}

timespec timespecOf(Clock::duration duration)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(duration - seconds);
    return timespec{static_cast<time_t>(seconds.count()), static_cast<long>(nanoseconds.count())};
}

}  // namespace

TerminalCodes codesOfThisTerminal()
{
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0')
        throw TerminalRefused("TERM is not set: the terminal type is unknown");
    const std::string named = std::string("TERM=") + type;
    const std::optional<TerminfoEntry> entry = TerminfoEntry::find(type);
    if (!entry)
        throw TerminalRefused(named + ": no description of this terminal type");
    TerminalCodes codes = TerminalCodes::from(*entry);
    if (!codes.canPlaceCursor())
        throw TerminalRefused(named + ": this terminal cannot place the cursor");
    return codes;
}

TtyTerminal::TtyTerminal() : codes_(codesOfThisTerminal()), writer_(codes_, LocaleNames::environmentNamesUtf8())
{
    tcgetattr(STDIN_FILENO, &originalModes_);
    catchSignals();
    LastResort::prepare(codes_.leave, originalModes_);
    take();
}

TtyTerminal::~TtyTerminal()
{
    restore();
}

void TtyTerminal::present(const TextScreen& screen)
{
    if (fits_)
        output(writer_.update(screen));
    else
        writer_.keep(screen);
}

std::optional<KeyEvent> TtyTerminal::next(TimePoint deadline)
{
    for (;;) {
        if (endSignal != 0)
            throw TerminalSignal{endSignal};
        if (stopAsked != 0)
            stopUntilContinued();
        if (continued != 0)
            takeBack();
        if (resized != 0)
            followResize();
        if (const auto key = decoder_.take())
            return key;
        if (!fits_) {
            waitForSignal();
            continue;
        }
        const bool partial = decoder_.hasPartial();
        if (!partial && deadline <= now() && now() - quietAt_ < stillQuiet)
            return std::nullopt;
        const TimePoint escapeDue = lastByte_ + EscapeDelay;
        if (waitForInput(partial ? std::min(deadline, escapeDue) : deadline)) {
            readInput();
            quietAt_ = {};
            continue;
        }
        const TimePoint time = now();
        quietAt_ = time;
        if (partial && time >= escapeDue)
            decoder_.flush();
        else if (time >= deadline)
            return std::nullopt;
    }
}

TimePoint TtyTerminal::now() const
{
    return Clock::now();
}

void TtyTerminal::restore()
{
    if (!active_)
        return;
    giveBack();
    releaseSignals();
}

// The line modes for keys, the alternate screen, the keys' application
// mode, the cursor hidden; then the screen drawn whole.
void TtyTerminal::take()
{
    const termios raw = rawModes(originalModes_);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    active_ = true;
    LastResort::setHeld(true);
    output(codes_.enter);
    followResize();
}

// As the terminal was found: the cursor at the start of its last row, then
// attributes, colours, cursor, keys and screen as they were, and the modes.
void TtyTerminal::giveBack()
{
    output(codes_.cursorTo(std::max(rows_, 1) - 1, 0) + codes_.leave);
    tcsetattr(STDIN_FILENO, TCSANOW, &originalModes_);
    active_ = false;
    LastResort::setHeld(false);
}

// SIGTSTP: the terminal is given back and the whole process group stopped,
// as the terminal's own suspend key would (raw mode makes that key an
// ordinary byte). SIGSTOP, unlike SIGTSTP, also stops a process group
// without a job-control shell; whoever asked for the stop can continue it.
void TtyTerminal::stopUntilContinued()
{
    stopAsked = 0;
    giveBack();
    kill(0, SIGSTOP);  // returns once continued
    // The SIGCONT that continued us waits, blocked: the terminal is taken
    // back here, so it must not repaint a second time.
    sigset_t continueSignal;
    sigemptyset(&continueSignal);
    sigaddset(&continueSignal, SIGCONT);
    const timespec noWait{};
    sigtimedwait(&continueSignal, nullptr, &noWait);
    takeBack();
}

// After a stop, by SIGTSTP or from outside: whoever had the terminal
// meanwhile may have changed its modes, its screen and its size.
void TtyTerminal::takeBack()
{
    continued = 0;
    take();
}

// The signals are blocked except while the terminal waits for input, so a
// handler can only run inside the wait, which then sees its flag at once.
void TtyTerminal::catchSignals()
{
    endSignal = 0;
    resized = 0;
    stopAsked = 0;
    continued = 0;
    sigset_t ours;
    sigemptyset(&ours);
    for (const int number : caughtSignals)
        sigaddset(&ours, number);
    sigprocmask(SIG_BLOCK, &ours, &originalMask_);
    waitMask_ = originalMask_;
    for (const int number : caughtSignals)
        sigdelset(&waitMask_, number);

    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < caughtSignals.size(); ++i) {
        action.sa_handler = handlerOf(caughtSignals[i]);
        sigaction(caughtSignals[i], &action, &originalActions_[i]);
    }
    LastResort::install();
}

void TtyTerminal::releaseSignals()
{
    LastResort::uninstall();
    for (std::size_t i = 0; i < caughtSignals.size(); ++i)
        sigaction(caughtSignals[i], &originalActions_[i], nullptr);
    sigprocmask(SIG_SETMASK, &originalMask_, nullptr);
}

void TtyTerminal::followResize()
{
    resized = 0;
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        rows_ = size.ws_row;
        columns_ = size.ws_col;
    } else {
        rows_ = codes_.lines;
        columns_ = codes_.columns;
    }
    writer_.resize(rows_, columns_);
    fits_ = rows_ >= TextScreen::Rows && columns_ >= TextScreen::Columns;
    showAll();
}

// Draws the whole terminal again: the model where it fits, else one line
// giving the size needed and the size it has, in a shorter wording where
// the whole sentence would wrap, cut at the right edge where even that is
// too long.
void TtyTerminal::showAll()
{
    if (fits_) {
        output(writer_.redraw());
        return;
    }
    const std::string needed = std::to_string(TextScreen::Columns) + " x " + std::to_string(TextScreen::Rows);
    const std::string has = std::to_string(columns_) + " x " + std::to_string(rows_);
    std::string message = "Fretly needs a terminal of " + needed + "; this one is " + has + ".";
    if (static_cast<int>(message.size()) > columns_)
        message = "Need " + needed + ", have " + has;
    message.resize(std::min<std::size_t>(message.size(), static_cast<std::size_t>(std::max(columns_, 0))));
    output(writer_.message(message));
}

// Everything, in as few writes as the terminal takes: one, as a rule.
void TtyTerminal::output(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && errno == EAGAIN) {
            pollfd terminal{STDOUT_FILENO, POLLOUT, 0};
            poll(&terminal, 1, -1);
        } else if (!(written < 0 && errno == EINTR)) {
            return;  // the terminal is gone: the next read says so
        }
    }
}

// Blocks until standard input has bytes, a signal comes or the time is up.
bool TtyTerminal::waitForInput(TimePoint until)
{
    const TimePoint time = now();
    timespec timeout = timespecOf(until > time ? until - time : Clock::duration::zero());
    fd_set input;
    FD_ZERO(&input);
    FD_SET(STDIN_FILENO, &input);
    const int ready = pselect(STDIN_FILENO + 1, &input, nullptr, nullptr, &timeout, &waitMask_);
    if (ready < 0 && errno != EINTR)
        throw TerminalSignal{SIGHUP};  // standard input is unusable
    return ready > 0;
}

// Blocks until a signal comes, leaving the keys unread; a terminal that goes
// away meanwhile still ends the wait (as a hang-up), even where no SIGHUP
// comes because another process is the terminal's session leader.
void TtyTerminal::waitForSignal()
{
    pollfd input{STDIN_FILENO, 0, 0};  // only a hang-up or an error is reported
    const int ready = ppoll(&input, 1, nullptr, &waitMask_);
    if (ready > 0 || (ready < 0 && errno != EINTR))
        throw TerminalSignal{SIGHUP};
}

// End of input or a read error means the terminal is gone: a hang-up.
void TtyTerminal::readInput()
{
    char bytes[256];
    const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
    if (count > 0) {
        decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(count)));
        lastByte_ = now();
        return;
    }
    if (count < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    throw TerminalSignal{SIGHUP};
}
