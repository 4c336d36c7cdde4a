#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// How a process ended: by itself with an exit code, or by a signal.
struct ExitStatus {
    int code = 0;    // exit code when signal is 0
    int signal = 0;  // the signal that ended it, or 0

    bool operator==(const ExitStatus&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ExitStatus& status);

// The terminal a program is started on: its type, the locale and the size.
struct TerminalOptions {
    std::string term = "xterm-256color";  // TERM, e.g. "xterm" for eight colours
    std::string locale = "C.UTF-8";       // LC_ALL, e.g. "C" for plain ASCII
    int rows = 25;
    int columns = 80;
    std::string stateHome = "";           // XDG_STATE_HOME, where given
};

// A program running on its own pseudo-terminal as the session leader, started
// in a given folder with TERM and LC_ALL as the options say (by default
// xterm-256color and C.UTF-8), leaving no core file when a signal ends it.
// The process is killed and reaped when the object goes.
class PtyProcess {
public:
    PtyProcess(const std::vector<std::string>& command, const std::filesystem::path& folder,
               int rows, int columns);
    PtyProcess(const std::vector<std::string>& command, const std::filesystem::path& folder,
               const TerminalOptions& options);
    ~PtyProcess();
    PtyProcess(const PtyProcess&) = delete;
    PtyProcess& operator=(const PtyProcess&) = delete;

    pid_t pid() const { return pid_; }

    // The terminal side the program writes to and reads from; non-blocking.
    int terminalFd() const { return master_; }

    // Becomes readable (for poll) once the process has ended.
    int exitFd() const { return pidFd_; }

    enum class ReadResult { Data, Nothing, Closed };

    // Appends what the program wrote; Closed once no process holds the
    // terminal any more and everything written has been read.
    ReadResult read(std::string& out);

    // Writes as much as the terminal takes at once; returns the bytes taken.
    // Once the program has closed the terminal everything is taken and lost.
    std::size_t writeSome(std::string_view bytes);

    void signal(int signalNumber);

    // Closes the terminal side, as a terminal window closed does: the
    // kernel hangs up the program's terminal. Nothing is read or written
    // after it.
    void hangUp();

    // Gives the terminal a new size; the kernel sends SIGWINCH to the program.
    void resize(int rows, int columns);

    // The exit status once the process has ended, without waiting.
    std::optional<ExitStatus> reap();

    // Waits until the process is stopped (true) or has ended or the time is
    // up (false).
    bool waitForStop(std::chrono::milliseconds timeout) const;

    // The line modes of the terminal now, and as they were before the start.
    termios modes() const;
    const termios& modesAtStart() const { return modesAtStart_; }
    // Sets the line modes, as a shell does while the program is stopped.
    void setModes(const termios& modes);

private:
    int master_ = -1;
    int pidFd_ = -1;
    pid_t pid_ = -1;
    termios modesAtStart_{};
    std::optional<ExitStatus> exitStatus_;
};
