#include "platform/PosixFileParts.h"

#include <signal.h>

#include <cerrno>
#include <ctime>
#include <string>

namespace PosixFiles {

[[noreturn]] void diskError(int systemError)
{
    throw Failure(FailureMessage::DiskError, systemError);
}

// An open file or, when the open failed, a failure with that report.
int opened(int fd, FailureMessage message)
{
    if (fd < 0)
        throw Failure(message, errno);
    return fd;
}

// A hidden name beside the target, the `count`-th of this process, that
// cannot meet a user's file. It holds as much of the target's name as
// leaves it no longer than the longest name a folder takes, so that any
// target that can be named has one.
fs::path hiddenName(const fs::path& target, unsigned count)
{
    const std::string targetName = target.filename().string();
    const std::string ending = "." + std::to_string(::getpid()) + "." + std::to_string(count) + ".new";
    const std::size_t kept = std::min(targetName.size(), longestFileName - 1 - ending.size());
    return target.parent_path() / ("." + targetName.substr(0, kept) + ending);
}

// The folder a file's name lies in.
fs::path folderOf(const fs::path& file)
{
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// The name a chain of symbolic links ends at, whether or not anything is
// there. A loop fails.
fs::path linkTarget(const fs::path& path)
{
    fs::path name = path;
    for (int links = 0; links <= mostLinks; ++links) {
        struct stat status {};
        if (::lstat(name.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return name;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(name.c_str(), target.data(), target.size());
        if (length < 0)
            diskError();
        target.resize(static_cast<std::size_t>(length));
        name = fs::path(target).is_absolute() ? fs::path(target) : folderOf(name) / target;
    }
    diskError();
}

bool isStream(const struct stat& status)
{
    return S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode);
}

// Writes without the fault plan: for putting bytes back after a failure.
namespace {

// A write into a pipe whose reader has gone raises SIGPIPE. The editor
// holds that signal blocked as one that ends it; raised by our own write it
// only means that the write failed, which is reported, so it is taken back.
void takeBackOwnBrokenPipe(bool pendingBefore)
{
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    const timespec now{};
    if (!pendingBefore)
        while (::sigtimedwait(&brokenPipe, nullptr, &now) < 0 && errno == EINTR) {
        }
}

bool brokenPipePending()
{
    sigset_t pending;
    return ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
}

}  // namespace

bool writeFully(int descriptor, std::string_view content)
{
    while (!content.empty()) {
        const bool brokenPipeBefore = brokenPipePending();
        const ssize_t written = ::write(descriptor, content.data(), content.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno == EPIPE) {
            takeBackOwnBrokenPipe(brokenPipeBefore);
            errno = EPIPE;  // the reason of the failure, whatever taking the signal back left
        }
        if (written <= 0)
            return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Whether a new file can be made in the folder now: one of our hidden
// names is created and removed again.
bool folderTakesNewFile(const fs::path& target, unsigned& temporaryCount)
{
    for (;;) {
        const fs::path probe = hiddenName(target, ++temporaryCount);
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | openFlags, 0600);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.c_str());
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
}

bool sameInode(const struct stat& first, const struct stat& second)
{
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The owner goes first, as changing it may clear the set-id bits of the
// mode.
void takeOwnerAndMode(int fd, const struct stat& previous)
{
    if (::fchown(fd, previous.st_uid, previous.st_gid) != 0)
        static_cast<void>(::fchown(fd, static_cast<uid_t>(-1), previous.st_gid));
    static_cast<void>(::fchmod(fd, previous.st_mode & 07777));
}

// Opened without waiting, so that a pipe without a reader fails at once.
int openStream(const fs::path& stream)
{
    Descriptor file(opened(::open(stream.c_str(), O_WRONLY | openFlags)));
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        diskError();
    return file.release();
}

}  // namespace PosixFiles
