/*
 * Runs a program on a pseudo-terminal of its own, held by the master side, the process id and a
 * pidfd that can be polled for its end. The constructor prepares arguments and environment, opens
 * the terminal, forks and then makes the master non-blocking, so read and writeSome return at once
 * when nothing can move. The kernel hands out an exit status once only: reap keeps it, and the
 * destructor kills and waits only while none has been kept.
 */
#include "e2e/PtyProcess.h"

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <system_error>

extern char** environ;

namespace {

[[noreturn]] void fail(const char* what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

// The "=" makes each match exact: "TERM=" drops TERM but keeps TERMINFO. LINES and COLUMNS are
// dropped and not set again, as a curses program would believe them over the terminal's real size.
bool setByUs(std::string_view entry)
{
    for (std::string_view name : {"TERM=", "LC_ALL=", "LINES=", "COLUMNS=", "XDG_STATE_HOME="})
        if (entry.starts_with(name))
            return true;
    return false;
}

// The caller's environment with the terminal type and locale of this run.
std::vector<std::string> childEnvironment(const TerminalOptions& options)
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (!setByUs(*entry))
            entries.emplace_back(*entry);
    entries.push_back("TERM=" + options.term);
    entries.push_back("LC_ALL=" + options.locale);
    // When empty, the variable is absent altogether, since the caller's own was filtered out
    // above.
    if (!options.stateHome.empty())
        entries.push_back("XDG_STATE_HOME=" + options.stateHome);
    return entries;
}

// The argv-style view of texts, ended by a null pointer.
std::vector<char*> pointers(std::vector<std::string>& texts)
{
    // These point into the strings of texts, which must outlive the result and stay unchanged.
    std::vector<char*> result;
    for (std::string& text : texts)
        result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

// Every signal at its default action and none blocked, as a terminal
// starts its programs, whatever the test runner was started with (a shell
// ignores SIGINT and SIGQUIT for what it runs in the background).
void defaultSignals()
{
    // The call fails for SIGKILL and SIGSTOP, which cannot leave their default action anyway.
    for (int number = 1; number < NSIG; ++number)
        std::signal(number, SIG_DFL);
    // A blocked mask, like an ignored signal, would survive the exec.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

// In the child: become the terminal's session leader and run the program.
[[noreturn]] void runChild(int slave, const char* folder, char* const* argv, char* const* envp)
{
    defaultSignals();
    const rlimit noCore{0, 0};
    // login_tty also puts the terminal on standard input, output and error. _exit rather than
    // exit, because this is a copy of the test runner, whose buffers and exit handlers must not
    // run twice.
    if (login_tty(slave) != 0 || chdir(folder) != 0 || setrlimit(RLIMIT_CORE, &noCore) != 0)
        _exit(126);
    // Returns only on failure; the message then appears on the new terminal, and 127 tells this
    // case from the 126 of a failed setup.
    execvpe(argv[0], argv, envp);
    std::perror(argv[0]);
    _exit(127);
}

winsize sizeOf(int rows, int columns)
{
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    return size;
}

timespec timespecUntil(std::chrono::steady_clock::time_point deadline)
{
    // A deadline already past gives zero, so that sigtimedwait only looks; a negative time would
    // be an error. With 1.25 s left the result is {1, 250000000}.
    const auto left = std::max(deadline - std::chrono::steady_clock::now(), std::chrono::steady_clock::duration::zero());
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    return {static_cast<time_t>(seconds.count()),
            static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count())};
}

ExitStatus decode(int status)
{
    if (WIFSIGNALED(status))
        return {0, WTERMSIG(status)};
    return {WEXITSTATUS(status), 0};
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const ExitStatus& status)
{
    if (status.signal != 0)
        return out << "ended by signal " << status.signal;
    return out << "exit code " << status.code;
}

PtyProcess::PtyProcess(const std::vector<std::string>& command, const std::filesystem::path& folder,
                       int rows, int columns)
    : PtyProcess(command, folder, TerminalOptions{.rows = rows, .columns = columns})
{
}

PtyProcess::PtyProcess(const std::vector<std::string>& command, const std::filesystem::path& folder,
                       const TerminalOptions& options)
{
    // All of this is built before the fork, so the child finds its arguments ready and need not
    // allocate.
    std::vector<std::string> arguments = command;
    std::vector<std::string> environment = childEnvironment(options);
    const std::vector<char*> argv = pointers(arguments);
    const std::vector<char*> envp = pointers(environment);
    const std::string folderName = folder.string();

    winsize size = sizeOf(options.rows, options.columns);
    int slave = -1;
    if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0)
        fail("openpty");
    // The program must not hold its own terminal's other side open: closing
    // it here would then hang nothing up.
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    // Read before the fork, while the program cannot have changed them yet.
    tcgetattr(slave, &modesAtStart_);

    pid_ = fork();
    if (pid_ == 0)
        runChild(slave, folderName.c_str(), argv.data(), envp.data());
    // While this copy stayed open, the master would never report the terminal closed, even after
    // the program's end.
    close(slave);
    if (pid_ < 0)
        fail("fork");
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    pidFd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    if (pidFd_ < 0)
        fail("pidfd_open");
}

PtyProcess::~PtyProcess()
{
    // Once reaped, the process id may belong to another process and must not be killed. SIGKILL
    // ends a stopped process too, so the wait comes back.
    if (!exitStatus_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    close(pidFd_);
    if (master_ >= 0)
        close(master_);
}

PtyProcess::ReadResult PtyProcess::read(std::string& out)
{
    char buffer[4096];
    const ssize_t count = ::read(master_, buffer, sizeof buffer);
    if (count > 0) {
        out.append(buffer, static_cast<std::size_t>(count));
        return ReadResult::Data;
    }
    // An interrupted read counts as nothing yet; the caller polls and tries again.
    if (count < 0 && (errno == EAGAIN || errno == EINTR))
        return ReadResult::Nothing;
    return ReadResult::Closed;  // EIO: the last holder of the terminal has closed it
}

std::size_t PtyProcess::writeSome(std::string_view bytes)
{
    const ssize_t count = ::write(master_, bytes.data(), bytes.size());
    if (count >= 0)
        return static_cast<std::size_t>(count);
    if (errno == EAGAIN || errno == EINTR)
        return 0;
    // Claiming all bytes as taken lets a caller that loops until everything is written come to its
    // end.
    if (errno == EIO)
        return bytes.size();  // nobody holds the terminal any more: the keys are lost
    fail("write to terminal");
}

void PtyProcess::signal(int signalNumber)
{
    kill(pid_, signalNumber);
}

void PtyProcess::hangUp()
{
    close(master_);
    // poll skips a negative descriptor, and the destructor does not close it a second time.
    master_ = -1;
}

void PtyProcess::resize(int rows, int columns)
{
    const winsize size = sizeOf(rows, columns);
    if (ioctl(master_, TIOCSWINSZ, &size) != 0)
        fail("resize the terminal");
}

std::optional<ExitStatus> PtyProcess::reap()
{
    int status = 0;
    // WNOHANG yields 0 while the process runs, which leaves the status empty.
    if (!exitStatus_ && waitpid(pid_, &status, WNOHANG) == pid_)
        exitStatus_ = decode(status);
    return exitStatus_;
}

// SIGCHLD is blocked meanwhile, so that a stop coming after a look is kept
// pending for sigtimedwait rather than ignored.
bool PtyProcess::waitForStop(std::chrono::milliseconds timeout) const
{
    sigset_t child;
    sigemptyset(&child);
    sigaddset(&child, SIGCHLD);
    sigset_t before;
    sigprocmask(SIG_BLOCK, &child, &before);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool stopped = false;
    for (;;) {
        siginfo_t info{};
        // WNOWAIT leaves the status in place, so an exit seen here can still be collected by reap.
        // The call fails when the process was reaped before, and the answer is then false.
        if (waitid(P_PID, static_cast<id_t>(pid_), &info, WSTOPPED | WEXITED | WNOHANG | WNOWAIT) != 0)
            break;
        // info was zeroed, so a process id of 0 means that nothing has happened yet.
        if (info.si_pid == pid_) {
            stopped = info.si_code == CLD_STOPPED;
            break;
        }
        const timespec left = timespecUntil(deadline);
        // EAGAIN means the time is up. Another child's SIGCHLD or an interruption only leads to a
        // new look.
        if (sigtimedwait(&child, nullptr, &left) < 0 && errno == EAGAIN)
            break;
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    return stopped;
}

termios PtyProcess::modes() const
{
    termios now{};
    // On Linux the master side reports the modes of the program's side.
    tcgetattr(master_, &now);
    return now;
}

void PtyProcess::setModes(const termios& modes)
{
    tcsetattr(master_, TCSANOW, &modes);
}
