#include "platform/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <utility>

#include "core/Failure.h"
#include "platform/PosixFileParts.h"

namespace fs = std::filesystem;
using namespace PosixFiles;

std::string PosixFileSystem::read(const std::string& path, std::size_t limit)
{
    reach(FileStep::Open);
    Descriptor file(opened(::open(path.c_str(), O_RDONLY | openFlags), FailureMessage::FileNotFound));
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        throw Failure(FailureMessage::FileNotFound, errno);
    if (!S_ISREG(status.st_mode))
        throw Failure(FailureMessage::FileNotFound, notARegularFile(status));
    if (static_cast<std::uintmax_t>(status.st_size) > limit)
        throw Failure(FailureMessage::BadFileFormat);

    // Sized for the length found, grown should the file have grown since;
    // the one byte beyond the limit shows a file that is too large.
    std::string content(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t length = 0;
    for (;;) {
        if (length == content.size()) {
            if (length > limit)
                throw Failure(FailureMessage::BadFileFormat);
            content.resize(std::min(2 * length, limit + 1));
        }
        reach(FileStep::Read);
        const ssize_t got = ::read(file.get(), content.data() + length, content.size() - length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            diskError();
        if (got == 0)
            break;
        length += static_cast<std::size_t>(got);
    }
    content.resize(length);
    return content;
}

std::optional<std::uintmax_t> PosixFileSystem::size(const std::string& path)
{
    reach(FileStep::Open);
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        throw Failure(FailureMessage::FileNotFound, errno);
    }
    if (!S_ISREG(status.st_mode))
        throw Failure(FailureMessage::FileNotFound, notARegularFile(status));
    return static_cast<std::uintmax_t>(status.st_size);
}

FileSystem::Entry PosixFileSystem::inspect(const std::string& path)
{
    reach(FileStep::Open);
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        // A link to nothing is a name under which a new file would be made.
        if (errno == ENOENT)
            return {};
        throw Failure(FailureMessage::FileNotFound, errno);
    }
    Entry entry;
    if (S_ISREG(status.st_mode)) {
        entry.kind = Entry::Kind::Regular;
        entry.size = static_cast<std::uintmax_t>(status.st_size);
        // Root may write anything; a file nobody may write is read-only
        // all the same.
        entry.readOnly = (status.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
        entry.readable = ::access(path.c_str(), R_OK) == 0;
    } else {
        entry.kind = isStream(status) ? Entry::Kind::Stream : Entry::Kind::Other;
    }
    return entry;
}

bool PosixFileSystem::canReplace(const std::string& path)
{
    const fs::path target = PosixFiles::linkTarget(path);
    struct stat status {};
    if (::stat(target.c_str(), &status) == 0) {
        if (isStream(status))
            return ::access(target.c_str(), W_OK) == 0;
        if (!S_ISREG(status.st_mode))
            return false;
    } else if (errno != ENOENT) {
        return false;
    }
    return folderTakesNewFile(target, temporaryCount_);
}

bool PosixFileSystem::canAppend(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return errno == ENOENT && folderTakesNewFile(PosixFiles::linkTarget(path), temporaryCount_);
    return (S_ISREG(status.st_mode) || isStream(status)) && ::access(path.c_str(), W_OK) == 0;
}

std::string PosixFileSystem::linkTarget(const std::string& path)
{
    return PosixFiles::linkTarget(path).string();
}

bool PosixFileSystem::sameFile(const std::string& first, const std::string& second)
{
    struct stat one {};
    struct stat other {};
    return ::stat(first.c_str(), &one) == 0 && ::stat(second.c_str(), &other) == 0 && sameInode(one, other);
}

FileSystem::Written PosixFileSystem::replace(const std::string& path, std::string_view content, const Replacement& how)
{
    // The file the name stands for: a link is followed, and the file it
    // points at is replaced in its own folder.
    const fs::path target = PosixFiles::linkTarget(path);
    struct stat previous {};
    const bool hadPrevious = ::stat(target.c_str(), &previous) == 0;
    if (!hadPrevious && errno != ENOENT)
        diskError();
    if (hadPrevious && isStream(previous))
        return writeInto(target, content);
    if (hadPrevious && !S_ISREG(previous.st_mode))
        diskError(EISDIR);  // a folder, say: no file takes its place
    removeLeftovers(folderOf(target));
    if (hadPrevious && previous.st_nlink > 1)
        return replaceInPlace(target, content, how);
    return replaceByRename(target, content, how, hadPrevious ? &previous : nullptr);
}

FileSystem::Written PosixFileSystem::writeInto(const fs::path& stream, std::string_view content)
{
    reach(FileStep::Create);
    Descriptor file(openStream(stream));
    writeAll(file.get(), content);
    file.close();
    return Written::Confirmed;
}

FileSystem::Written PosixFileSystem::replaceByRename(const fs::path& target, std::string_view content,
                                                     const Replacement& how, const struct stat* previous)
{
    reach(FileStep::Create);
    NewFile file = newFileBeside(target, newEnding);
    if (previous)
        takeOwnerAndMode(file.descriptor().get(), *previous);
    writeAll(file.descriptor().get(), content);
    flush(file.descriptor().get());
    file.descriptor().close();

    // The previous file takes its second name only once the new one is in
    // place, so that a failure before leaves the file kept earlier as well.
    OwnName previousFile;
    if (how.keepPrevious && previous)
        previousFile = keepBeside(target, *how.keepPrevious, true);

    reach(FileStep::Rename);
    file.renameOver(target);
    if (const int keepError = previousFile.get().empty()   ? 0
                              : due(FileStep::Rename)      ? EIO
                              : previousFile.renameOver(*how.keepPrevious) ? 0
                                                                          : errno) {
        // The previous file could not be kept: the replacement is undone,
        // the hidden name holding the previous file put back; where even
        // that fails, the previous file stays under the hidden name.
        if (!previousFile.renameOver(target))
            static_cast<void>(previousFile.release());
        static_cast<void>(flushFolder(target));
        diskError(keepError);
    }
    // The new file is in place: from here on nothing fails, but the disk
    // may not confirm it.
    bool confirmed = flushFolder(target) == 0;
    if (how.keepPrevious && previous && folderOf(*how.keepPrevious) != folderOf(target))
        confirmed = flushFolder(*how.keepPrevious) == 0 && confirmed;
    return confirmed ? Written::Confirmed : Written::Unconfirmed;
}

// A file of several hard links is one file under several names: replacing
// it by a rename would part this name from the others. So the new bytes
// are written into it, after a flushed copy of its old bytes beside it,
// which puts them back should the writing fail and is removed once the file
// is whole.
FileSystem::Written PosixFileSystem::replaceInPlace(const fs::path& target, std::string_view content,
                                                    const Replacement& how)
{
    const std::string old = read(target, std::numeric_limits<std::size_t>::max() - 1);
    OwnName backup = hiddenCopy(target, old, oldEnding);
    OwnName previousFile;
    if (how.keepPrevious)
        previousFile = keepBeside(target, *how.keepPrevious, false);

    try {
        reach(FileStep::Create);
        Descriptor file(opened(::open(target.c_str(), O_WRONLY | openFlags)));
        writeAll(file.get(), content);
        if (::ftruncate(file.get(), static_cast<off_t>(content.size())) != 0)
            diskError();
        flush(file.get());
        file.close();
        reach(FileStep::Rename);
        if (!previousFile.get().empty() && !previousFile.renameOver(*how.keepPrevious))
            diskError();
    } catch (const Failure&) {
        const int fd = ::open(target.c_str(), O_WRONLY | openFlags);
        const Descriptor file(fd);
        const bool putBack = fd >= 0 && writeFully(fd, old) && ::ftruncate(fd, static_cast<off_t>(old.size())) == 0
                             && ::fsync(fd) == 0;
        if (!putBack)
            static_cast<void>(backup.release());  // the old bytes stay in the hidden copy
        throw;
    }
    if (how.keepPrevious && flushFolder(*how.keepPrevious) != 0)
        return Written::Unconfirmed;
    return Written::Confirmed;
}

OwnName PosixFileSystem::hiddenCopy(const fs::path& beside, std::string_view content, std::string_view ending)
{
    reach(FileStep::Create);
    NewFile copy = newFileBeside(beside, ending);
    writeAll(copy.descriptor().get(), content);
    flush(copy.descriptor().get());
    copy.descriptor().close();
    return copy.release();
}

NewFile PosixFileSystem::newFileBeside(const fs::path& target, std::string_view ending)
{
    const bool unnamed = !due(FileStep::Unnamed);
    return NewFile(target, temporaryCount_, unnamed, ending);
}

void PosixFileSystem::append(const std::string& path, std::string_view content)
{
    reach(FileStep::Create);
    Addition addition(path);
    writeAll(addition.descriptor().get(), content);
    flush(addition.descriptor().get());
    addition.descriptor().close();
    if (addition.created())
        syncFolder(PosixFiles::linkTarget(path));
    addition.completed();
}

bool PosixFileSystem::createNew(const std::string& path, std::string_view content)
{
    reach(FileStep::Create);
    NewFile file(path, NewFile::Exclusive{});
    if (!file.created())
        return false;
    writeAll(file.descriptor().get(), content);
    flush(file.descriptor().get());
    file.descriptor().close();
    syncFolder(path);
    file.keep();
    return true;
}

void PosixFileSystem::remove(const std::string& path)
{
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        throw Failure(FailureMessage::DiskError);
}

std::optional<std::string> PosixFileSystem::realFolder(const std::string& folder)
{
    char* resolved = ::realpath(folder.empty() ? "." : folder.c_str(), nullptr);
    if (resolved == nullptr)
        return std::nullopt;
    std::string real(resolved);
    std::free(resolved);
    return real;
}

std::vector<std::string> PosixFileSystem::namesIn(const std::string& folder)
{
    DIR* listing = ::opendir(folder.c_str());
    return listing == nullptr ? std::vector<std::string>() : namesOf(listing);
}

std::optional<std::int64_t> PosixFileSystem::lastWritten(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return static_cast<std::int64_t>(status.st_mtime);
}

// Polled, not awaited in flock: a program that holds the lock for good
// must not hang the editor. Its holders keep it for a moment only.
std::unique_ptr<FileSystem::Lock> PosixFileSystem::lock(const std::string& path)
{
    reach(FileStep::Lock);
    constexpr timespec pause{0, 20'000'000};
    const auto deadline = std::chrono::steady_clock::now() + lockPatience;
    for (;;) {
        auto held = std::make_unique<FlockLock>(
            opened(::open(path.c_str(), O_RDONLY | openFlags), FailureMessage::FileNotFound));
        if (::flock(held->get(), LOCK_EX | LOCK_NB) == 0) {
            struct stat locked {};
            struct stat named {};
            if (::fstat(held->get(), &locked) != 0)
                diskError();
            if (::stat(path.c_str(), &named) == 0 && sameInode(locked, named))
                return held;
            continue;  // renamed over while we waited: the new file is the one to lock
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            diskError();
        if (std::chrono::steady_clock::now() >= deadline)
            diskError();
        ::nanosleep(&pause, nullptr);
    }
}

void PosixFileSystem::writeAll(int descriptor, std::string_view content)
{
    reach(FileStep::Write);
    if (!writeFully(descriptor, content))
        diskError();
}

void PosixFileSystem::flush(int descriptor)
{
    reach(FileStep::Flush);
    // EINVAL: a pipe or device, which has no disk to flush to.
    if (::fsync(descriptor) != 0 && errno != EINVAL)
        diskError();
}

// A new name in a folder is on the disk only once the folder is flushed:
// without it, a power cut can take back a rename or a new file.
void PosixFileSystem::syncFolder(const fs::path& file)
{
    if (const int error = flushFolder(file))
        diskError(error);
}

int PosixFileSystem::flushFolder(const fs::path& file)
{
    if (due(FileStep::SyncFolder))
        return EIO;
    const int fd = ::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const Descriptor folder(fd);
    // EINVAL: a file system that cannot flush a folder.
    if (::fsync(fd) != 0 && errno != EINVAL)
        return errno;
    return 0;
}

OwnName PosixFileSystem::keepBeside(const fs::path& path, const fs::path& kept, bool mayLink)
{
    reach(FileStep::Keep);
    struct stat status {};
    if (::lstat(kept.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        diskError(EISDIR);  // the previous file could never be put there
    if (mayLink && !due(FileStep::Link)) {
        for (;;) {
            fs::path name = hiddenName(kept, ++temporaryCount_);
            if (::link(path.c_str(), name.c_str()) == 0) {
                Descriptor lock = lockOf(name);
                return OwnName(std::move(name), std::move(lock));
            }
            if (errno != EEXIST)
                break;
        }
    }
    OwnName copy = hiddenCopy(kept, read(path), newEnding);
    // The copy may be put back in the file's place: it gets the file's mode.
    if (::stat(path.c_str(), &status) == 0)
        static_cast<void>(::chmod(copy.get().c_str(), status.st_mode & 07777));
    return copy;
}

// A second name of the previous file is no leftover while the file has its
// first; once the new file has taken that, the lock shows that its writer
// lives: ours, or where the file is locked already, that of whoever changes
// it under its lock (the chord library's).
Descriptor PosixFileSystem::lockOf(const fs::path& name)
{
    Descriptor lock(::open(name.c_str(), O_RDONLY | O_NOFOLLOW | openFlags));
    if (lock.get() >= 0 && ::flock(lock.get(), LOCK_EX | LOCK_NB) != 0)
        return Descriptor();
    return lock;
}

void PosixFileSystem::failAt(FileStep step, int occurrence)
{
    const std::lock_guard<std::mutex> guard(planLock_);
    faults_.push_back({step, occurrence});
}

void PosixFileSystem::clearFaults()
{
    const std::lock_guard<std::mutex> guard(planLock_);
    faults_.clear();
    pauses_.clear();
}

void PosixFileSystem::pauseAt(FileStep step, std::function<void()> pause)
{
    const std::lock_guard<std::mutex> guard(planLock_);
    pauses_.push_back({step, std::move(pause)});
}

bool PosixFileSystem::due(FileStep step)
{
    const std::lock_guard<std::mutex> guard(planLock_);
    bool isDue = false;
    for (Fault& fault : faults_)
        if (fault.step == step && --fault.countdown == 0)
            isDue = true;
    std::erase_if(faults_, [](const Fault& fault) { return fault.countdown == 0; });
    return isDue;
}

// A planned pause runs first. A planned fault reports as the real one
// would: a file not there to be read, a disk that fails a write.
void PosixFileSystem::reach(FileStep step)
{
    std::vector<std::function<void()>> pauses;
    {
        const std::lock_guard<std::mutex> guard(planLock_);
        for (const Pause& planned : pauses_)
            if (planned.step == step)
                pauses.push_back(planned.pause);
    }
    for (const std::function<void()>& pause : pauses)
        pause();
    if (!due(step))
        return;
    if (step == FileStep::Open)
        throw Failure(FailureMessage::FileNotFound, ENOENT);
    diskError(EIO);
}
