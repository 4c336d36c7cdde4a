#include "platform/PosixFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <utility>

#include "core/Failure.h"

namespace fs = std::filesystem;

namespace {

// An open file or, when the open failed, a Failure.
int opened(int fd)
{
    if (fd < 0)
        throw Failure();
    return fd;
}

// Pipes and devices are opened without waiting for the other side.
constexpr int openFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// The longest name of a file in a folder, in bytes.
constexpr std::size_t longestFileName = NAME_MAX;

// An open file, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }

    // Closes it now: a late write error shows here.
    void close()
    {
        if (::close(std::exchange(fd_, -1)) != 0)
            throw Failure();
    }

private:
    int fd_;
};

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

    NewFile(const fs::path& target, const fs::path& temporary, unsigned& temporaryCount)
        : descriptor_(temporary.empty() ? createUnique(target, temporaryCount) : createNamed(temporary))
    {
    }
    NewFile(const fs::path& name, Exclusive) : descriptor_(createExclusive(name)) {}

    Descriptor& descriptor() { return descriptor_; }
    // False where an exclusive creation found the name taken.
    bool created() const { return descriptor_.get() >= 0; }

    void renameOver(const fs::path& target)
    {
        if (!name_.renameOver(target))
            throw Failure();
    }

    // Its name, to be put in place or removed by the caller.
    fs::path release() { return name_.release(); }

private:
    // What stood under the name goes first: a link there is never written
    // through to the file it points at.
    int createNamed(const fs::path& name)
    {
        if (::unlink(name.c_str()) != 0 && errno != ENOENT)
            throw Failure();
        const int fd = opened(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | openFlags, 0666));
        name_ = OwnName(name);
        return fd;
    }

    // The name is kept only once the file is ours: a file that was there
    // before is never removed.
    int createExclusive(const fs::path& name)
    {
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | openFlags, 0666);
        if (fd >= 0)
            name_ = OwnName(name);
        else if (errno != EEXIST)
            throw Failure();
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
            throw Failure();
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

}  // namespace

std::string PosixFileSystem::read(const fs::path& path, std::size_t limit)
{
    reach(FileStep::Open);
    Descriptor file(opened(::open(path.c_str(), O_RDONLY | openFlags)));
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)
        || static_cast<std::uintmax_t>(status.st_size) > limit)
        throw Failure();

    // Sized for the length found, grown should the file have grown since;
    // the one byte beyond the limit shows a file that is too large.
    std::string content(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t length = 0;
    for (;;) {
        if (length == content.size()) {
            if (length > limit)
                throw Failure();
            content.resize(std::min(2 * length, limit + 1));
        }
        reach(FileStep::Read);
        const ssize_t got = ::read(file.get(), content.data() + length, content.size() - length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw Failure();
        if (got == 0)
            break;
        length += static_cast<std::size_t>(got);
    }
    content.resize(length);
    return content;
}

std::optional<std::uintmax_t> PosixFileSystem::size(const fs::path& path)
{
    reach(FileStep::Open);
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        throw Failure();
    }
    if (!S_ISREG(status.st_mode))
        throw Failure();
    return static_cast<std::uintmax_t>(status.st_size);
}

void PosixFileSystem::replace(const fs::path& path, std::string_view content, const Replacement& how)
{
    struct stat previous {};
    const bool hadPrevious = ::stat(path.c_str(), &previous) == 0;
    if (!hadPrevious && errno != ENOENT)
        throw Failure();

    reach(FileStep::Create);
    NewFile file(path, how.temporary, temporaryCount_);
    // The permissions are a courtesy: a file system without them does not
    // stop the replacement.
    if (hadPrevious)
        static_cast<void>(::fchmod(file.descriptor().get(), previous.st_mode & 07777));
    writeAll(file.descriptor().get(), content);
    flush(file.descriptor().get());
    file.descriptor().close();

    // The previous file takes its second name only once the new one is in
    // place, so that a failure before leaves the file kept earlier as well.
    OwnName previousFile;
    if (how.keepPrevious && hadPrevious)
        previousFile = OwnName(keepBeside(path, *how.keepPrevious));

    reach(FileStep::Rename);
    file.renameOver(path);
    if (!previousFile.get().empty() && !due(FileStep::Rename))
        static_cast<void>(previousFile.renameOver(*how.keepPrevious));
}

void PosixFileSystem::append(const fs::path& path, std::string_view content)
{
    reach(FileStep::Create);
    Addition addition(path);
    writeAll(addition.descriptor().get(), content);
    flush(addition.descriptor().get());
    addition.descriptor().close();
    addition.completed();
}

bool PosixFileSystem::createNew(const fs::path& path, std::string_view content)
{
    reach(FileStep::Create);
    NewFile file(path, NewFile::Exclusive{});
    if (!file.created())
        return false;
    writeAll(file.descriptor().get(), content);
    flush(file.descriptor().get());
    file.descriptor().close();
    static_cast<void>(file.release());  // it stays under its name
    return true;
}

void PosixFileSystem::writeAll(int descriptor, std::string_view content)
{
    reach(FileStep::Write);
    while (!content.empty()) {
        const ssize_t written = ::write(descriptor, content.data(), content.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw Failure();
        content.remove_prefix(static_cast<std::size_t>(written));
    }
}

void PosixFileSystem::flush(int descriptor)
{
    reach(FileStep::Flush);
    // EINVAL: a pipe or device, which has no disk to flush to.
    if (::fsync(descriptor) != 0 && errno != EINVAL)
        throw Failure();
}

fs::path PosixFileSystem::keepBeside(const fs::path& path, const fs::path& kept)
{
    reach(FileStep::Keep);
    struct stat status {};
    if (::lstat(kept.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        throw Failure();  // the previous file could never be put there
    if (!due(FileStep::Link)) {
        for (;;) {
            fs::path name = hiddenName(kept, ++temporaryCount_);
            if (::link(path.c_str(), name.c_str()) == 0)
                return name;
            if (errno != EEXIST)
                break;
        }
    }
    const std::string copied = read(path);
    reach(FileStep::Create);
    NewFile copy(kept, {}, temporaryCount_);
    writeAll(copy.descriptor().get(), copied);
    flush(copy.descriptor().get());
    copy.descriptor().close();
    return copy.release();
}

void PosixFileSystem::failAt(FileStep step, int occurrence)
{
    faults_.push_back({step, occurrence});
}

void PosixFileSystem::clearFaults()
{
    faults_.clear();
}

bool PosixFileSystem::due(FileStep step)
{
    bool isDue = false;
    for (Fault& fault : faults_)
        if (fault.step == step && --fault.countdown == 0)
            isDue = true;
    std::erase_if(faults_, [](const Fault& fault) { return fault.countdown == 0; });
    return isDue;
}

void PosixFileSystem::reach(FileStep step)
{
    if (due(step))
        throw Failure();
}
