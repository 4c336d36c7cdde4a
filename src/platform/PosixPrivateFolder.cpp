// The private folder of the POSIX file system: one open folder, every file
// in it opened relative to it with no link followed, locked with flock.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>

#include "platform/PosixFileParts.h"
#include "platform/PosixFileSystem.h"

namespace fs = std::filesystem;
using PosixFiles::Descriptor;

namespace {

[[noreturn]] void fail(FolderTrouble trouble)
{
    throw FolderFailure{trouble};
}

FolderTrouble troubleOf(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return FolderTrouble::Full;
    case EROFS:
    case EACCES:
    case EPERM:
        return FolderTrouble::ReadOnly;
    case ENOTDIR:
        return FolderTrouble::NotAFolder;
    default:
        return FolderTrouble::Failed;
    }
}

[[noreturn]] void failOf(int error)
{
    fail(troubleOf(error));
}

// A planned fault stands for what that step meets on a real disk.
FolderTrouble plannedTrouble(FileStep step)
{
    // The thrown Failure carries no reason over to here; the step alone picks the trouble, so
    // callers see the same kinds as from troubleOf.
    switch (step) {
    case FileStep::Create:
        return FolderTrouble::ReadOnly;
    case FileStep::Write:
    case FileStep::Flush:
        return FolderTrouble::Full;
    default:
        return FolderTrouble::Failed;
    }
}

// A step of the file system's fault plan.
void reachStep(PosixFileSystem& files, FileStep step)
{
    // The fault plan throws Failure, but the cleanup in append and create catches FolderFailure,
    // so a planned fault has to be translated to take the same path as a real one.
    try {
        files.reach(step);
    } catch (const Failure&) {
        fail(plannedTrouble(step));
    }
}

bool sameFile(const struct stat& one, const struct stat& other)
{
    // An inode number is unique only within its device, so both must match.
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// What stands under the name, not following a link; false where nothing does.
bool statusOf(int folder, const std::string& name, struct stat& status)
{
    return ::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

void writeAt(PosixFileSystem& files, int fd, std::string_view bytes, off_t offset)
{
    // Reached once per call, also for empty content, however many writes the loop below needs.
    reachStep(files, FileStep::Write);
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            failOf(errno);
        // A write that makes no progress would otherwise keep this loop going for ever.
        if (written == 0)
            fail(FolderTrouble::Full);
        // After a short write the rest follows on: 3 of 10 bytes written at offset 100 leave 7 to
        // write at 103.
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
}

void flush(PosixFileSystem& files, int fd)
{
    reachStep(files, FileStep::Flush);
    // EINVAL is what fsync answers for something that cannot be synced; it counts as flushed.
    if (::fsync(fd) != 0 && errno != EINVAL)
        failOf(errno);
}

void flushFolder(PosixFileSystem& files, int folder)
{
    reachStep(files, FileStep::SyncFolder);
    if (::fsync(folder) != 0 && errno != EINVAL)
        failOf(errno);
}

// A new file under a hidden name of its own in the folder, locked, holding
// exactly `content`, flushed; removed when it goes unless its name was
// given up (put in place under another).
class HiddenFile {
public:
    // The count belongs to the caller and goes up with each try, so a hidden name that is already
    // taken (EEXIST, through O_EXCL) leads to the next one. The name is stored as soon as the file
    // exists, so a failure in any later step here still removes it.
    HiddenFile(PosixFileSystem& files, int folder, const std::string& name, std::string_view content, unsigned& count)
        : hidden_{folder, {}}
    {
        reachStep(files, FileStep::Create);
        for (;;) {
            const std::string hidden = PosixFiles::hiddenName(name, ++count).string();
            const int fd =
                ::openat(folder, hidden.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
            if (fd >= 0) {
                hidden_.name = hidden;
                file_ = Descriptor(fd);
                break;
            }
            if (errno != EEXIST)
                failOf(errno);
        }
        // Locked before it gets its real name. A flock lock belongs to the open file and not to a
        // name, so it stays through a rename or link, and whoever then tries to take the file
        // finds it held.
        if (::flock(file_.get(), LOCK_EX | LOCK_NB) != 0)
            fail(FolderTrouble::Failed);
        writeAt(files, file_.get(), content, 0);
        flush(files, file_.get());
    }

    const std::string& hiddenName() const { return hidden_.name; }
    // The open file, its hidden name no longer ours to remove.
    Descriptor release()
    {
        // Call this only once the file has its final name or its hidden one is gone: with the name
        // empty, the destructor unlinks nothing. The lock moves on with the descriptor.
        hidden_.name.clear();
        return std::move(file_);
    }

private:
    // Removed when it goes, also when the constructor fails half-way.
    struct Name {
        // A member with a destructor of its own, because C++ destroys finished members when a
        // constructor throws but does not run the destructor of the object itself.
        int folder;
        std::string name;
        ~Name()
        {
            if (!name.empty())
                ::unlinkat(folder, name.c_str(), 0);
        }
    };

    Name hidden_;
    Descriptor file_{-1};
};

// The folder open once more, for a holder of its own.
Descriptor reopened(int folder)
{
    // Opening "." relative to the descriptor reaches the same folder even if its path has been
    // renamed since, and the held file can outlive the folder object.
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        failOf(errno);
    return Descriptor(fd);
}

// A file held under its lock for as long as file_ stays open. size_ is the length this holder
// vouches for: append writes at it and cuts back to it, and intact compares against it. It changes
// only once new bytes are flushed or a replacement has taken the name.
class PosixHeldFile final : public HeldFile {
public:
    PosixHeldFile(PosixFileSystem& files, Descriptor folder, std::string name, Descriptor file, off_t size)
        : files_(files), folder_(std::move(folder)), name_(std::move(name)), file_(std::move(file)), size_(size)
    {
    }

    const std::string& name() const override { return name_; }

    std::string read(std::size_t limit) override
    {
        reachStep(files_, FileStep::Read);
        std::string content;
        char block[16384];
        for (off_t offset = 0;;) {
            const ssize_t got = ::pread(file_.get(), block, sizeof block, offset);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                failOf(errno);
            if (got == 0)
                return content;
            // Content of exactly `limit` bytes passes. With a limit of 20000, a first block of
            // 16384 leaves room for 3616 more; one byte beyond that fails the whole read, and
            // nothing partial is returned.
            if (content.size() + static_cast<std::size_t>(got) > limit)
                fail(FolderTrouble::Failed);
            content.append(block, static_cast<std::size_t>(got));
            offset += got;
        }
    }

    bool intact() override
    {
        struct stat held {};
        struct stat named {};
        // The name must still lead to the held file, and its length must be the one last recorded.
        // The bytes themselves are not compared.
        return ::fstat(file_.get(), &held) == 0 && statusOf(folder_.get(), name_, named) && sameFile(held, named) &&
               held.st_size == size_;
    }

    // Needs a descriptor open for writing, which create and rewrite provide; a file from take is
    // open read-only until rewrite has replaced it.
    void append(std::string_view bytes) override
    {
        try {
            writeAt(files_, file_.get(), bytes, size_);
            flush(files_, file_.get());
        } catch (const FolderFailure&) {
            // Cuts off what a failed append may have left: with 100 bytes held and 40 of 60 new
            // ones written, the file goes back to 100, and size_ has not moved yet.
            static_cast<void>(::ftruncate(file_.get(), size_));
            throw;
        }
        size_ += static_cast<off_t>(bytes.size());
    }

    void rewrite(std::string_view content) override
    {
        // The new content is complete and flushed before the rename, so the name leads to either
        // the whole old file or the whole new one. If the rename fails, the hidden file is removed
        // and the old one stays held.
        HiddenFile replacement(files_, folder_.get(), name_, content, count_);
        reachStep(files_, FileStep::Rename);
        if (::renameat(folder_.get(), replacement.hiddenName().c_str(), folder_.get(), name_.c_str()) != 0)
            failOf(errno);
        // Must follow the rename, since release gives up the removal of the hidden name. The new
        // file has been locked since before it took the name, so the name is not left unlocked in
        // between.
        file_ = replacement.release();  // the old file and its lock go
        size_ = static_cast<off_t>(content.size());
        // A failure here is thrown after the switch: this object already holds the new file and
        // its size.
        flushFolder(files_, folder_.get());
    }

    void remove() override
    {
        struct stat held {};
        struct stat named {};
        // Unlinks only while the name still leads to the held file, so a file that someone else
        // put there stays. A name that is already gone is no failure.
        if (::fstat(file_.get(), &held) == 0 && statusOf(folder_.get(), name_, named) && sameFile(held, named) &&
            ::unlinkat(folder_.get(), name_.c_str(), 0) != 0 && errno != ENOENT)
            failOf(errno);
    }

private:
    PosixFileSystem& files_;
    Descriptor folder_;
    std::string name_;
    Descriptor file_;
    off_t size_;
    unsigned count_ = 0;
};

class PosixPrivateFolder final : public PrivateFolder {
public:
    PosixPrivateFolder(PosixFileSystem& files, Descriptor folder) : files_(files), folder_(std::move(folder)) {}

    std::vector<std::string> names() override
    {
        // A listing takes over the descriptor it is given, so it gets a fresh one and folder_
        // stays open.
        const int fd = ::openat(folder_.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        DIR* listing = fd < 0 ? nullptr : ::fdopendir(fd);
        if (listing == nullptr) {
            // Saved first, as close may change errno.
            const int error = errno;
            if (fd >= 0)
                ::close(fd);
            failOf(error);
        }
        return PosixFiles::namesOf(listing);
    }

    std::unique_ptr<HeldFile> take(const std::string& name, bool& heldElsewhere) override
    {
        // Stays false when null means missing, not a regular file, or replaced meanwhile; it turns
        // true only when another holder has the lock.
        heldElsewhere = false;
        struct stat named {};
        if (!statusOf(folder_.get(), name, named) || !S_ISREG(named.st_mode))
            return nullptr;
        // Read-only: the lock needs no more, and a taken file is only ever
        // replaced, never written into.
        Descriptor file(::openat(folder_.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
        struct stat held {};
        // Being the same file as the one looked at also carries over the check above that it is a
        // regular one.
        if (file.get() < 0 || ::fstat(file.get(), &held) != 0 || !sameFile(held, named))
            return nullptr;  // gone or replaced since it was looked at
        reachStep(files_, FileStep::Lock);
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK)
                failOf(errno);
            heldElsewhere = true;
            return nullptr;
        }
        // Removed or replaced by its holder before the lock was had: no
        // file of anyone's any more.
        if (!statusOf(folder_.get(), name, named) || !sameFile(held, named))
            return nullptr;
        return std::make_unique<PosixHeldFile>(files_, reopened(folder_.get()), name, std::move(file), held.st_size);
    }

    std::unique_ptr<HeldFile> create(const std::string& name, std::string_view content) override
    {
        HiddenFile file(files_, folder_.get(), name, content, count_);
        // Opened before the link is made, so that a failure here leaves no file under the real
        // name.
        Descriptor folder = reopened(folder_.get());
        reachStep(files_, FileStep::Rename);
        // A link fails with EEXIST where the name is taken, while a rename would replace that
        // file. The caller then gets null, and the hidden file is removed as it goes out of scope.
        if (::linkat(folder_.get(), file.hiddenName().c_str(), folder_.get(), name.c_str(), 0) != 0) {
            if (errno == EEXIST)
                return nullptr;
            failOf(errno);
        }
        ::unlinkat(folder_.get(), file.hiddenName().c_str(), 0);
        auto held = std::make_unique<PosixHeldFile>(files_, std::move(folder), name, file.release(),
                                                    static_cast<off_t>(content.size()));
        // A new name that the disk may not keep is taken back.
        try {
            flushFolder(files_, folder_.get());
        } catch (const FolderFailure&) {
            held->remove();
            throw;
        }
        return held;
    }

    void removeLeftovers(std::int64_t seconds) override
    {
        // With 3600 seconds at time 10000 the bound is 6400: a file last written at 6399 may go,
        // one written at 6400 stays.
        const std::time_t before = std::time(nullptr) - static_cast<std::time_t>(seconds);
        for (const std::string& name : names()) {
            struct stat status {};
            if (!PosixFiles::isHiddenName(name) || !statusOf(folder_.get(), name, status) ||
                !S_ISREG(status.st_mode) || status.st_mtime >= before)
                continue;
            const Descriptor file(::openat(folder_.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
            // Age alone is not enough: a hidden file still being written is locked by its maker,
            // so it is passed over. The lock taken here ends with the descriptor at the end of
            // each turn.
            if (file.get() >= 0 && ::flock(file.get(), LOCK_EX | LOCK_NB) == 0)
                ::unlinkat(folder_.get(), name.c_str(), 0);
        }
    }

private:
    PosixFileSystem& files_;
    Descriptor folder_;
    unsigned count_ = 0;
};

}  // namespace

std::unique_ptr<PrivateFolder> PosixFileSystem::openPrivateFolder(const std::string& path)
{
    reachStep(*this, FileStep::Create);
    fs::path made;
    for (const fs::path& part : fs::path(path)) {
        // For "/a/b" this tries "/", "/a" and "/a/b" in turn. EEXIST also comes back for a file or
        // a link, which the checks below sort out for the last part. Folders that already exist
        // keep their mode.
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
            failOf(errno);
    }
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        failOf(errno);
    if (S_ISLNK(status.st_mode))
        fail(FolderTrouble::NotPrivate);
    if (!S_ISDIR(status.st_mode))
        fail(FolderTrouble::NotAFolder);
    // The name may have changed since lstat, so the flags refuse a link or anything but a folder
    // once more.
    Descriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.get() < 0)
        fail(errno == ELOOP ? FolderTrouble::NotPrivate : troubleOf(errno));
    // Asked again of the open descriptor, so that owner and mode are those of the very folder
    // handed on.
    if (::fstat(folder.get(), &status) != 0)
        failOf(errno);
    // 022 covers the write bits of group and others: 0755 passes, 0775 leaves 020 and is refused.
    // Others may be able to read the folder.
    if (status.st_uid != ::geteuid() || (status.st_mode & 022) != 0)
        fail(FolderTrouble::NotPrivate);
    return std::make_unique<PosixPrivateFolder>(*this, std::move(folder));
}
