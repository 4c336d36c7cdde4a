#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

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

// The endings of our hidden names: a new file, which is a leftover once its
// writer is gone, and a copy of a file's old bytes, kept where a kill
// leaves it, since it may be all that is left of them.
constexpr std::string_view newEnding = ".new";
constexpr std::string_view oldEnding = ".old";

// Every failure of a write, with the system's reason: by default that of
// the call that just failed.
[[noreturn]] void diskError(int systemError = errno);

// An open file or, when the open failed, a failure with that report.
int opened(int fd, FailureMessage message = FailureMessage::DiskError);

// A hidden name beside the target, the `count`-th of this process, that
// cannot meet a user's file: ".NAME.PID.COUNT" and the ending. It holds as
// much of the target's name as leaves it no longer than the longest name a
// folder takes, so that any target that can be named has one.
fs::path hiddenName(const fs::path& target, unsigned count, std::string_view ending = newEnding);

// Whether a name in a folder is one of our hidden new files, of any
// process.
bool isHiddenName(std::string_view name);

// The folder a file's name lies in.
fs::path folderOf(const fs::path& file);

// The name a chain of symbolic links ends at, whether or not anything is
// there. A loop fails.
fs::path linkTarget(const fs::path& path);

// A pipe or a character device: written into, never replaced.
bool isStream(const struct stat& status);

// The system's reason why what stands under a name is no file to read:
// a folder is one (EISDIR), anything else (a pipe, a device) is no file of
// data (ENODEV).
int notARegularFile(const struct stat& status);

// Writes without the fault plan: for putting bytes back after a failure.
bool writeFully(int descriptor, std::string_view content);

// Whether a new file can be made in the folder now: one without a name is
// made and closed, or else one of our hidden names is created and removed
// again.
bool folderTakesNewFile(const fs::path& target, unsigned& temporaryCount);

// Whether two names are one file.
bool sameInode(const struct stat& first, const struct stat& second);

// Gives a new file the owner, group and mode of the one it replaces, as far
// as the process may: a courtesy, which a file system or a user that cannot
// have them does not stop.
void takeOwnerAndMode(int fd, const struct stat& previous);

// A pipe or device opened for writing, its writes waiting for a slow reader.
int openStream(const fs::path& stream);

// The names of a folder's entries, but "." and "..", read from its open
// listing, which is closed.
std::vector<std::string> namesOf(DIR* listing);

// Removes from the folder the hidden new files that writers now gone left
// behind (a Save cut short by a kill). A writer holds its file's lock for
// as long as the file has our hidden name, so a file no one holds locked is
// a leftover; one in use stays. Only a regular file of this user under a
// hidden name of ours, and under no other name, is ever removed.
void removeLeftovers(const fs::path& folder);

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
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    // Takes the other's file; its own is closed.
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }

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
// into place. A hidden new file's name comes with the file's lock, which
// is let go only once the name is gone: while it is held, no one takes the
// file for a leftover.
class OwnName {
public:
    OwnName() = default;
    explicit OwnName(fs::path name, Descriptor lock = Descriptor()) : lock_(std::move(lock)), name_(std::move(name)) {}
    ~OwnName()
    {
        if (!name_.empty())
            ::unlink(name_.c_str());
    }
    OwnName(OwnName&& other) noexcept : lock_(std::move(other.lock_)), name_(std::exchange(other.name_, {})) {}
    OwnName& operator=(OwnName&& other) noexcept
    {
        std::swap(lock_, other.lock_);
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
    Descriptor lock_;  // declared first: let go after the name is removed
    fs::path name_;
};

// The new file of a replacement, removed unless it was put in place.
class NewFile {
public:
    // A file of exactly this name, created only where none exists yet.
    struct Exclusive {};

    // Beside the target. Where the file system makes files without a name
    // (O_TMPFILE), it has none until it is put in place, so that a kill
    // leaves nothing behind; elsewhere it has a hidden name from the start
    // (`hiddenName` with `ending`), locked as soon as it is made. `unnamed`:
    // whether to try the first way.
    NewFile(const fs::path& target, unsigned& temporaryCount, bool unnamed, std::string_view ending = newEnding);
    NewFile(const fs::path& name, Exclusive);

    Descriptor& descriptor() { return descriptor_; }
    // False where an exclusive creation found the name taken.
    bool created() const { return descriptor_.get() >= 0; }
    // Whether it has a name yet.
    bool named() const { return !name_.get().empty(); }

    // Puts it in place of the target: one without a name gets its hidden
    // name first, and is renamed from there in one step.
    void renameOver(const fs::path& target);

    // The file under its hidden name (given now where it had none), with
    // its lock, to be put in place or removed by the caller.
    OwnName release();

    // The file stays under its name: an exclusive creation that succeeded.
    void keep() { static_cast<void>(name_.release()); }

private:
    int createUnnamed();
    int createHidden();
    void giveHiddenName();

    fs::path target_;
    unsigned* temporaryCount_ = nullptr;
    std::string_view ending_;
    // In this order, so that the file is closed, then its name removed, then
    // its lock let go. The lock's descriptor also names an unnamed file.
    Descriptor lock_;
    OwnName name_;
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
