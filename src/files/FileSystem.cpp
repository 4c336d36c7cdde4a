#include "files/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

// The new file of a replacement, removed unless it was put in place.
class NewFile {
public:
    NewFile(const fs::path& target, const fs::path& temporary, unsigned& temporaryCount)
        : descriptor_(temporary.empty() ? createUnique(target, temporaryCount) : createNamed(temporary))
    {
    }
    ~NewFile()
    {
        if (!placed_)
            ::unlink(name_.c_str());
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    Descriptor& descriptor() { return descriptor_; }
    const fs::path& name() const { return name_; }
    void placed() { placed_ = true; }

private:
    // What stood under the name goes first: a link there is never written
    // through to the file it points at.
    int createNamed(const fs::path& name)
    {
        name_ = name;
        if (::unlink(name.c_str()) != 0 && errno != ENOENT)
            throw Failure();
        return opened(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | openFlags, 0666));
    }

    // A hidden name beside the target. Not mkstemp: its files are private to
    // the user, and a new tab file should get the usual permissions.
    int createUnique(const fs::path& target, unsigned& temporaryCount)
    {
        const std::string stem = "." + target.filename().string() + "." + std::to_string(::getpid()) + ".";
        for (;;) {
            name_ = target.parent_path() / (stem + std::to_string(++temporaryCount) + ".new");
            const int fd = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | openFlags, 0666);
            if (fd >= 0 || errno != EEXIST)
                return opened(fd);
        }
    }

    fs::path name_;
    bool placed_ = false;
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

std::string FileSystem::read(const fs::path& path, std::size_t limit)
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

std::optional<std::uintmax_t> FileSystem::size(const fs::path& path)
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

void FileSystem::replace(const fs::path& path, std::string_view content, const Replacement& how)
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

    if (how.keepPrevious && hadPrevious)
        keep(path, *how.keepPrevious);

    reach(FileStep::Rename);
    if (::rename(file.name().c_str(), path.c_str()) != 0)
        throw Failure();
    file.placed();
}

void FileSystem::append(const fs::path& path, std::string_view content)
{
    reach(FileStep::Create);
    Addition addition(path);
    writeAll(addition.descriptor().get(), content);
    flush(addition.descriptor().get());
    addition.descriptor().close();
    addition.completed();
}

void FileSystem::writeAll(int descriptor, std::string_view content)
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

void FileSystem::flush(int descriptor)
{
    reach(FileStep::Flush);
    // EINVAL: a pipe or device, which has no disk to flush to.
    if (::fsync(descriptor) != 0 && errno != EINVAL)
        throw Failure();
}

void FileSystem::keep(const fs::path& path, const fs::path& kept)
{
    reach(FileStep::Keep);
    if (::unlink(kept.c_str()) != 0 && errno != ENOENT)
        throw Failure();
    if (due(FileStep::Link) || ::link(path.c_str(), kept.c_str()) != 0)
        replace(kept, read(path));
}

void FileSystem::failAt(FileStep step, int occurrence)
{
    faults_.push_back({step, occurrence});
}

void FileSystem::clearFaults()
{
    faults_.clear();
}

bool FileSystem::due(FileStep step)
{
    bool isDue = false;
    for (Fault& fault : faults_)
        if (fault.step == step && --fault.countdown == 0)
            isDue = true;
    std::erase_if(faults_, [](const Fault& fault) { return fault.countdown == 0; });
    return isDue;
}

void FileSystem::reach(FileStep step)
{
    if (due(step))
        throw Failure();
}
