/*
 * Runs a program on a pseudo-terminal for a test: key scripts go in as bytes, and what the program
 * writes is fed to a virtual screen that conditions are checked against. Nothing reads in the
 * background, so the screen changes only while one of these calls runs. Replies the screen owes
 * the program go back on the same reading path. Once the terminal is closed or hung up, a shared
 * flag ends the reading loops early.
 */
#include "e2e/PtySession.h"

#include <poll.h>

#include <stdexcept>

namespace {

using KeyNotation::ScriptKey;

// Keys that go to the terminal in one write.
bool typedTogether(const ScriptKey& first, const ScriptKey& next)
{
    return first.when == next.when && first.atMs == next.atMs && first.waitGroup == next.waitGroup;
}

// Rounded up, so that 0.4 ms left gives 1 and poll sleeps instead of spinning on 0. A deadline
// already past gives 0, since poll takes a negative time as waiting for ever.
int millisecondsUntil(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

TerminalOptions withStateHome(TerminalOptions options, const std::filesystem::path& stateHome)
{
    options.stateHome = stateHome.string();
    return options;
}

// The folder, once prepare has filled it.
const std::filesystem::path& prepared(const TempFolder& folder, const PtySession::Prepare& prepare)
{
    if (prepare)
        prepare(folder.path());
    return folder.path();
}

}  // namespace

PtySession::PtySession(const std::vector<std::string>& command, const Prepare& prepare)
    : PtySession(command, TerminalOptions{}, prepare)
{
}

// The folder is prepared while the arguments of process_ are evaluated, so its files are there
// before the program starts. Members are initialised in the order the class declares them, not in
// the order of this list.
PtySession::PtySession(const std::vector<std::string>& command, const TerminalOptions& options,
                       const Prepare& prepare)
    : stateHome_(options.stateHome.empty() ? ownStateHome_.path() : std::filesystem::path(options.stateHome)),
      screen_(options.rows, options.columns),
      process_(command, prepared(folder_, prepare), withStateHome(options, stateHome_))
{
}

// Output written for the old size is drawn first, and the screen grows or shrinks before the
// program hears of it, so its redraw meets the new size.
void PtySession::resize(int rows, int columns)
{
    takeWaitingOutput();
    screen_.resize(rows, columns);
    process_.resize(rows, columns);
}

void PtySession::hangUp()
{
    takeWaitingOutput();
    process_.hangUp();
    // Set by hand, as no read will report the close; later waits then return without polling.
    terminalClosed_ = true;
}

void PtySession::useTerminalMeanwhile(std::string_view bytes, const termios& modes)
{
    takeWaitingOutput();
    screen_.feed(bytes);
    process_.setModes(modes);
}

void PtySession::send(std::string_view script)
{
    const Clock::time_point start = Clock::now();
    const std::vector<ScriptKey> keys = KeyNotation::parse(script);
    for (std::size_t first = 0; first < keys.size();) {
        // Times count from the start of this send, not from the key before; one already past does
        // not wait.
        if (keys[first].when == ScriptKey::When::AtTime)
            readUntil(start + Milliseconds(keys[first].atMs));
        std::string bytes;
        std::size_t next = first;
        // The first key always matches itself, so each round moves on by at least one.
        for (; next < keys.size() && typedTogether(keys[first], keys[next]); ++next)
            bytes += screen_.keyBytes(keys[next].key);
        sendBytes(bytes);
        first = next;
    }
}

std::string PtySession::keyBytes(std::string_view script)
{
    std::string bytes;
    for (const ScriptKey& key : KeyNotation::parse(script))
        bytes += screen_.keyBytes(key.key);
    return bytes;
}

void PtySession::sendBytes(std::string_view bytes)
{
    // One limit for all the bytes, not for each write.
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
    while (!bytes.empty()) {
        bytes.remove_prefix(process_.writeSome(bytes));
        if (bytes.empty())
            break;
        // The program is not reading: it may be waiting for us to read.
        pollfd terminal{process_.terminalFd(), POLLIN | POLLOUT, 0};
        if (poll(&terminal, 1, millisecondsUntil(deadline)) <= 0)
            throw std::runtime_error("the program does not read its keys");
        // Both sides could otherwise block on full buffers. Answers stay with the screen for now,
        // so they never land between these bytes.
        if (terminal.revents & POLLIN)
            takeOutput();
    }
}

bool PtySession::waitUntil(const Condition& condition, Milliseconds timeout)
{
    const Clock::time_point deadline = Clock::now() + timeout;
    // Checked before the clock and the closed flag, so a zero timeout can succeed and the last
    // output before a close still counts.
    while (!condition(screen_)) {
        if (terminalClosed_ || Clock::now() >= deadline)
            return false;
        readOnce(deadline);
    }
    return true;
}

bool PtySession::waitForText(std::string_view text, Milliseconds timeout)
{
    return waitUntil([text](const VirtualScreen& screen) { return screen.contains(text); }, timeout);
}

void PtySession::readFor(Milliseconds duration)
{
    readUntil(Clock::now() + duration);
}

void PtySession::readUntil(Clock::time_point deadline)
{
    while (!terminalClosed_ && Clock::now() < deadline)
        readOnce(deadline);
}

std::optional<ExitStatus> PtySession::waitForExit(Milliseconds timeout)
{
    const Clock::time_point deadline = Clock::now() + timeout;
    // Reading goes on so that a program with much left to write can finish and exit.
    while (!terminalClosed_ && Clock::now() < deadline)
        readOnce(deadline);
    pollfd exited{process_.exitFd(), POLLIN, 0};
    if (poll(&exited, 1, millisecondsUntil(deadline)) <= 0)
        return std::nullopt;
    return process_.reap();
}

void PtySession::readOnce(Clock::time_point deadline)
{
    pollfd terminal{process_.terminalFd(), POLLIN, 0};
    if (poll(&terminal, 1, millisecondsUntil(deadline)) <= 0)
        return;
    takeOutput();
    if (const std::string answers = screen_.takeAnswers(); !answers.empty())
        sendBytes(answers);
}

void PtySession::takeOutput()
{
    std::string bytes;
    if (process_.read(bytes) == PtyProcess::ReadResult::Closed)
        terminalClosed_ = true;
    bytesReceived_ += bytes.size();
    screen_.feed(bytes);
}

// Takes in all the program has written so far, without waiting for more.
void PtySession::takeWaitingOutput()
{
    for (;;) {
        pollfd terminal{process_.terminalFd(), POLLIN, 0};
        if (terminalClosed_ || poll(&terminal, 1, 0) <= 0)
            break;
        takeOutput();
    }
    if (const std::string answers = screen_.takeAnswers(); !answers.empty())
        sendBytes(answers);
}
