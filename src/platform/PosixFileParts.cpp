#include "platform/PosixFileParts.h"

#include <dirent.h>
#include <signal.h>
#include <sys/file.h>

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

fs::path hiddenName(const fs::path& target, unsigned count, std::string_view ending)
{
    const std::string targetName = target.filename().string();
    const std::string tail = "." + std::to_string(::getpid()) + "." + std::to_string(count) + std::string(ending);
    const std::size_t kept = std::min(targetName.size(), longestFileName - 1 - tail.size());
    return target.parent_path() / ("." + targetName.substr(0, kept) + tail);
}

namespace {

// Takes a "." and a number off the end of the name; false where it has none.
bool takeNumber(std::string_view& name)
{
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos || dot + 1 == name.size())
        return false;
    for (const char character : name.substr(dot + 1))
        if (character < '0' || character > '9')
            return false;
    name = name.substr(0, dot);
    return true;
}

}  // namespace

bool isHiddenName(std::string_view name)
{
    if (!name.starts_with('.') || !name.ends_with(newEnding))
        return false;
    name.remove_suffix(newEnding.size());
    return takeNumber(name) && takeNumber(name) && !name.empty();  // the count, then the process id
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
    diskError(ELOOP);
}

bool isStream(const struct stat& status)
{
    return S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode);
}

int notARegularFile(const struct stat& status)
{
    return S_ISDIR(status.st_mode) ? EISDIR : ENODEV;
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
            errno = EPIPE;  // the reason, for the report
        }
        if (written <= 0)
            return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

namespace {

constexpr const char* ownDescriptors = "/proc/self/fd";

// A file without a name in the folder, or -1.
int unnamedFileIn(const fs::path& folder, mode_t mode)
{
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

}  // namespace

bool folderTakesNewFile(const fs::path& target, unsigned& temporaryCount)
{
    if (const int fd = unnamedFileIn(folderOf(target), 0600); fd >= 0) {
        ::close(fd);
        return true;
    }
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

std::vector<std::string> namesOf(DIR* listing)
{
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(listing);
    return names;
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

namespace {

// Whether the name in the folder still is the open file.
bool stillNamed(int fd, int folder, const char* name)
{
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0
           && sameInode(held, named);
}

// Only under the file's lock: its writer, were it alive, would hold it.
void removeIfLeftOver(int folder, const char* name)
{
    const Descriptor file(::openat(folder, name, O_RDONLY | O_NOFOLLOW | openFlags));
    struct stat status {};
    if (file.get() < 0 || ::flock(file.get(), LOCK_EX | LOCK_NB) != 0 || !stillNamed(file.get(), folder, name)
        || ::fstat(file.get(), &status) != 0)
        return;
    if (S_ISREG(status.st_mode) && status.st_uid == ::geteuid() && status.st_nlink == 1)
        ::unlinkat(folder, name, 0);
}

}  // namespace

void removeLeftovers(const fs::path& folder)
{
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return;
    while (const dirent* entry = ::readdir(listing))
        if (isHiddenName(entry->d_name))
            removeIfLeftOver(::dirfd(listing), entry->d_name);
    ::closedir(listing);
}

NewFile::NewFile(const fs::path& target, unsigned& temporaryCount, bool unnamed, std::string_view ending)
    : target_(target), temporaryCount_(&temporaryCount), ending_(ending)
{
    int fd = unnamed ? createUnnamed() : -1;
    if (fd < 0)
        fd = createHidden();
    descriptor_ = Descriptor(fd);
}

NewFile::NewFile(const fs::path& name, Exclusive)
{
    // The name is kept only once the file is ours: a file that was there
    // before is never removed.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | openFlags, 0666);
    if (fd >= 0)
        name_ = OwnName(name);
    else if (errno != EEXIST)
        diskError();
    descriptor_ = Descriptor(fd);
}

// Only where the file can be named later through its descriptor; its lock
// is had before anyone could see it. -1 where the file system has no such
// files.
int NewFile::createUnnamed()
{
    if (::access(ownDescriptors, X_OK) != 0)
        return -1;
    Descriptor file(unnamedFileIn(folderOf(target_), 0666));
    if (file.get() < 0 || ::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
        return -1;
    lock_ = Descriptor(::fcntl(file.get(), F_DUPFD_CLOEXEC, 0));
    if (lock_.get() < 0)
        diskError();
    return file.release();
}

// Not mkstemp: its files are private to the user, and a new tab file should
// get the usual permissions. The lock comes a moment after the name: a name
// that another editor took for a leftover meanwhile is left to it.
int NewFile::createHidden()
{
    for (;;) {
        fs::path name = hiddenName(target_, ++*temporaryCount_, ending_);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | openFlags, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        Descriptor file(opened(fd));
        // Held by another: it found the name before the lock and removes
        // it. A file system without locks leaves leftovers to their writers.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            continue;
        if (!stillNamed(fd, AT_FDCWD, name.c_str()))
            continue;
        name_ = OwnName(std::move(name));
        lock_ = Descriptor(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
        if (lock_.get() < 0)
            diskError();
        return file.release();
    }
}

void NewFile::giveHiddenName()
{
    const std::string self = std::string(ownDescriptors) + "/" + std::to_string(lock_.get());
    for (;;) {
        fs::path name = hiddenName(target_, ++*temporaryCount_, ending_);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            name_ = OwnName(std::move(name));
            return;
        }
        if (errno != EEXIST)
            diskError();
    }
}

void NewFile::renameOver(const fs::path& target)
{
    if (!named())
        giveHiddenName();
    if (!name_.renameOver(target))
        diskError();
}

OwnName NewFile::release()
{
    if (!named())
        giveHiddenName();
    return OwnName(name_.release(), std::move(lock_));
}

}  // namespace PosixFiles
