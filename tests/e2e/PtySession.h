#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/PtyProcess.h"
#include "support/TempFolder.h"
#include "e2e/VirtualScreen.h"

// A program running in a pseudo-terminal (80 x 25 unless the options say
// otherwise) in a fresh temporary folder, its output read into a terminal
// emulator, its keys sent as an xterm sends them. Everything waits on the
// terminal with poll(): nothing spins.
class PtySession {
public:
    // The size a session starts with by default.
    static constexpr int rows = 25;
    static constexpr int columns = 80;

    using Milliseconds = std::chrono::milliseconds;
    using Prepare = std::function<void(const std::filesystem::path& folder)>;
    using Condition = std::function<bool(const VirtualScreen& screen)>;

    // Starts command (argv style) in the folder: the program is looked up in
    // PATH when it has no slash, a relative path is taken from the folder.
    // prepare may put files into the folder before the start. Unless the
    // options name one, the program keeps its state (the recovery journals)
    // in a fresh folder of the session's own, never in the user's.
    explicit PtySession(const std::vector<std::string>& command, const Prepare& prepare = {});
    // The same on a terminal of the given type, locale and size.
    PtySession(const std::vector<std::string>& command, const TerminalOptions& options,
               const Prepare& prepare = {});

    const VirtualScreen& screen() const { return screen_; }
    const std::filesystem::path& folder() const { return folder_.path(); }
    // XDG_STATE_HOME of the program.
    const std::filesystem::path& stateHome() const { return stateHome_; }
    const PtyProcess& process() const { return process_; }

    // Sends keys in the notation of KeyNotation. Keys without a timing mark
    // go at once, in one write; "<@250>" sends the keys after it 250 ms after
    // this call; the keys of one "<wait>" group go together in one write. The
    // screen keeps being read meanwhile.
    void send(std::string_view script);

    // The bytes send() would write for these keys now, in the modes the
    // program has set (application cursor keys or not).
    std::string keyBytes(std::string_view script);

    // Sends bytes exactly as given.
    void sendBytes(std::string_view bytes);

    // Reads the program's output until the condition holds (true) or the
    // timeout passes or the program has closed its terminal (false).
    bool waitUntil(const Condition& condition, Milliseconds timeout);
    bool waitForText(std::string_view text, Milliseconds timeout);

    // Keeps reading the program's output for the given time.
    void readFor(Milliseconds duration);

    // Waits for the program to end, reading all it wrote; none on timeout.
    std::optional<ExitStatus> waitForExit(Milliseconds timeout);

    void signal(int signalNumber) { process_.signal(signalNumber); }

    // Takes in what the program has written, then closes the terminal side
    // (PtyProcess::hangUp); waitForExit still waits for the program to end.
    void hangUp();

    // What another program does with the terminal while this one is
    // stopped: it writes bytes to the screen and sets the line modes.
    void useTerminalMeanwhile(std::string_view bytes, const termios& modes);

    // Resizes the running session's terminal, as a user resizing the window
    // does: what the program wrote until now is taken in at the old size,
    // then the emulator and the pseudo-terminal (SIGWINCH) change size.
    void resize(int rows, int columns);

    // Everything the program has written so far, in bytes.
    std::size_t bytesReceived() const { return bytesReceived_; }

private:
    using Clock = std::chrono::steady_clock;

    // Waits until the program writes or the deadline passes, takes in what
    // it wrote and answers the terminal queries among it.
    void readOnce(Clock::time_point deadline);
    void readUntil(Clock::time_point deadline);
    void takeOutput();
    void takeWaitingOutput();

    TempFolder folder_;
    TempFolder ownStateHome_;
    std::filesystem::path stateHome_;
    VirtualScreen screen_;
    PtyProcess process_;
    std::size_t bytesReceived_ = 0;
    bool terminalClosed_ = false;
};
