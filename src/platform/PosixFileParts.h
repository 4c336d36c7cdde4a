#pragma once

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string_view>
#include <utility>

#include "core/Failure.h"
#include "seam/FileSystem.h"

// The parts the POSIX file system is made of: open files and names of our
// own that clean up after themselves, and what is known of names and links.
namespace PosixFiles {

namespace fs = std::filesystem;

// Pipes and devices are opened without waiting for the other side.
constexpr int openFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// The longest name of a file in a folder, in bytes.
constexpr std::size_t longestFileName = NAME_MAX;

// As many links as the system follows in one name.
constexpr int mostLinks = 40;

// Every failure of a write, with the system's reason: by default that of
// the call that just failed.
[[noreturn]] void diskError(int systemError = errno);

// An open file or, when the open failed, a failure with that report.
int opened(int fd, FailureMessage message = FailureMessage::DiskError);

// A hidden name beside the target, the `count`-th of this process, that
// cannot meet a user's file. It holds as much of the target's name as
// leaves it no longer than the longest name a folder takes, so that any
// target that can be named has one.
fs::path hiddenName(const fs::path& target, unsigned count);

// The folder a file's name lies in.
fs::path folderOf(const fs::path& file);

// The name a chain of symbolic links ends at, whether or not anything is
// there. A loop fails.
fs::path linkTarget(const fs::path& path);

// A pipe or a character device: written into, never replaced.
bool isStream(const struct stat& status);

// Writes without the fault plan: for putting bytes back after a failure.
bool writeFully(int descriptor, std::string_view content);

// Whether a new file can be made in the folder now: one of our hidden
// names is created and removed again.
bool folderTakesNewFile(const fs::path& target, unsigned& temporaryCount);

// Whether two names are one file.
bool sameInode(const struct stat& first, const struct stat& second);

// Gives a new file the owner, group and mode of the one it replaces, as far
// as the process may: a courtesy, which a file system or a user that cannot
// have them does not stop.
void takeOwnerAndMode(int fd, const struct stat& previous);

// A pipe or device opened for writing, its writes waiting for a slow reader.
int openStream(const fs::path& stream);

// An open file, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // The descriptor, no longer ours to close.
    int release() { return std::exchange(fd_, -1); }

    // Closes it now: a late write error shows here.
    void close()
    {
        if (::close(std::exchange(fd_, -1)) != 0)
            diskError();
    }

private:
    int fd_;
};

// A file under a name of ours, removed when it goes unless it was renamed
// into place.
class OwnName {
public:
    OwnName() = default;
    explicit OwnName(fs::path name) : name_(std::move(name)) {}
    ~OwnName()
    {
        if (!name_.empty())
            ::unlink(name_.c_str());
    }
    OwnName(OwnName&& other) noexcept : name_(std::exchange(other.name_, {})) {}
    OwnName& operator=(OwnName&& other) noexcept
    {
        std::swap(name_, other.name_);
        return *this;
    }

    const fs::path& get() const { return name_; }
    // The name, no longer ours to remove.
    fs::path release() { return std::exchange(name_, {}); }

    // Renames the file over `target`; false, and it is still ours, where
    // that fails.
    bool renameOver(const fs::path& target)
    {
        if (::rename(name_.c_str(), target.c_str()) != 0)
            return false;
        // Where both names were one file already, rename leaves both.
        ::unlink(release().c_str());
        return true;
    }

private:
    fs::path name_;
};

// The new file of a replacement, removed unless it was put in place.
class NewFile {
public:
    // A file of exactly this name, created only where none exists yet.
    struct Exclusive {};

    // Under a hidden name beside the target.
    NewFile(const fs::path& target, unsigned& temporaryCount) : descriptor_(createUnique(target, temporaryCount)) {}
    NewFile(const fs::path& name, Exclusive) : descriptor_(createExclusive(name)) {}

    Descriptor& descriptor() { return descriptor_; }
    // False where an exclusive creation found the name taken.
    bool created() const { return descriptor_.get() >= 0; }

    void renameOver(const fs::path& target)
    {
        if (!name_.renameOver(target))
            diskError();
    }

    // Its name, to be put in place or removed by the caller.
    fs::path release() { return name_.release(); }

private:
    // The name is kept only once the file is ours: a file that was there
    // before is never removed.
    int createExclusive(const fs::path& name)
    {
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | openFlags, 0666);
        if (fd >= 0)
            name_ = OwnName(name);
        else if (errno != EEXIST)
            diskError();
        return fd;
    }

    // Not mkstemp: its files are private to the user, and a new tab file
    // should get the usual permissions.
    int createUnique(const fs::path& target, unsigned& temporaryCount)
    {
        for (;;) {
            fs::path name = hiddenName(target, ++temporaryCount);
            const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | openFlags, 0666);
            if (fd >= 0)
                name_ = OwnName(std::move(name));
            if (fd >= 0 || errno != EEXIST)
                return opened(fd);
        }
    }

    OwnName name_;  // declared first: the file is closed before it is removed
    Descriptor descriptor_;
};

// A file being added to, cut back to its old length (or removed when it was
// created) unless the addition was completed.
class Addition {
public:
    explicit Addition(const fs::path& path) : path_(path), descriptor_(open(path))
    {
        struct stat status {};
        if (::fstat(descriptor_.get(), &status) != 0) {
            cutBack();
            diskError();
        }
        regular_ = S_ISREG(status.st_mode);
        oldLength_ = status.st_size;
    }
    ~Addition()
    {
        if (!completed_)
            cutBack();
    }
    Addition(const Addition&) = delete;
    Addition& operator=(const Addition&) = delete;

    Descriptor& descriptor() { return descriptor_; }
    bool created() const { return created_; }
    void completed() { completed_ = true; }

private:
    int open(const fs::path& path)
    {
        int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | openFlags);
        if (fd < 0 && errno == ENOENT) {
            fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | openFlags, 0666);
            created_ = fd >= 0;
        }
        return opened(fd);
    }

    // By name, so that it also works once the file is closed.
    void cutBack()
    {
        if (created_)
            ::unlink(path_.c_str());
        else if (regular_)
            static_cast<void>(::truncate(path_.c_str(), oldLength_));
    }

    fs::path path_;
    bool created_ = false;
    bool regular_ = false;
    off_t oldLength_ = 0;
    bool completed_ = false;
    Descriptor descriptor_;
};

class FlockLock : public FileSystem::Lock {
public:
    explicit FlockLock(int fd) : descriptor_(fd) {}
    int get() const { return descriptor_.get(); }
    // Closing the file lets the lock go.

private:
    Descriptor descriptor_;
};

}  // namespace PosixFiles
