// The file that `createGrowing` makes: written piece by piece into a pipe
// or device, into a new file renamed over the old one, or in place.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "core/Failure.h"
#include "platform/PosixFileParts.h"
#include "platform/PosixFileSystem.h"

namespace fs = std::filesystem;
using namespace PosixFiles;

namespace {

// Copies every byte of one file into another from the start, outside the
// fault plan (it puts bytes back after a failure too); false where it fails.
bool copyBytes(int from, int to)
{
    std::string buffer(64 * 1024, '\0');
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(from, buffer.data(), buffer.size(), at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0;
        for (ssize_t put = 0; put < got;) {
            const ssize_t written = ::pwrite(to, buffer.data() + put, static_cast<std::size_t>(got - put), at + put);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            put += written;
        }
        at += got;
    }
}

}  // namespace

class PosixFileSystem::Growing : public FileSystem::GrowingFile {
public:
    Growing(PosixFileSystem& files, const fs::path& path, Shown shown)
        : files_(files), target_(PosixFiles::linkTarget(path)), shown_(shown)
    {
        open();
    }

    ~Growing() override
    {
        if (!finished_ && way_ == Way::InPlace && !backup_.get().empty())
            putOldBytesBack();
    }

    bool isStream() const override { return way_ == Way::IntoStream; }

    void append(std::string_view bytes) override
    {
        if (!started_)
            start();
        files_.writeAll(descriptor(), bytes);
        if (way_ == Way::ByRename && shown_ == Shown::AtOnce && !inPlace_)
            putInPlace();
    }

    void rewrite(std::uint64_t offset, std::string_view bytes) override
    {
        if (isStream())
            return;
        files_.reach(FileStep::Write);
        while (!bytes.empty()) {
            const ssize_t written = ::pwrite(descriptor(), bytes.data(), bytes.size(), static_cast<off_t>(offset));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                diskError();
            bytes.remove_prefix(static_cast<std::size_t>(written));
            offset += static_cast<std::uint64_t>(written);
        }
    }

    Written finish() override
    {
        Written written = Written::Confirmed;
        if (!isStream()) {
            if (!started_)
                start();
            files_.flush(descriptor());
            if (way_ == Way::ByRename && !inPlace_) {
                putInPlace();
                // In place: from here on nothing fails, but the disk may not
                // confirm it.
                if (files_.flushFolder(target_) != 0)
                    written = Written::Unconfirmed;
            }
        }
        finished_ = true;
        backup_ = OwnName();  // the old bytes are needed no more
        return written;
    }

private:
    enum class Way {
        IntoStream,  // a pipe or a device
        ByRename,    // a new file beside the target, renamed over it
        InPlace,     // a file of several hard links, which a rename would part
    };

    // Decides the way by what stands at the target and opens what the bytes
    // go into.
    void open()
    {
        struct stat previous {};
        const bool hadPrevious = ::stat(target_.c_str(), &previous) == 0;
        if (!hadPrevious && errno != ENOENT)
            diskError();
        files_.reach(FileStep::Create);
        if (hadPrevious && PosixFiles::isStream(previous)) {
            way_ = Way::IntoStream;
            file_ = Descriptor(openStream(target_));
            return;
        }
        if (hadPrevious && !S_ISREG(previous.st_mode))
            diskError(notARegularFile(previous));  // no file takes its place
        removeLeftovers(folderOf(target_));
        if (hadPrevious && previous.st_nlink > 1) {
            way_ = Way::InPlace;
            file_ = Descriptor(opened(::open(target_.c_str(), O_RDWR | openFlags)));
            if (shown_ == Shown::WhenFinished)
                backup_ = copyOfOldBytes();
            return;
        }
        way_ = Way::ByRename;
        newFile_.emplace(files_.newFileBeside(target_, newEnding));
        if (hadPrevious)
            takeOwnerAndMode(descriptor(), previous);
    }

    int descriptor() { return newFile_ ? newFile_->descriptor().get() : file_.get(); }

    // The first piece: a file written in place loses its old bytes now.
    void start()
    {
        started_ = true;
        if (way_ == Way::InPlace && (::ftruncate(file_.get(), 0) != 0 || ::lseek(file_.get(), 0, SEEK_SET) < 0))
            diskError();
    }

    void putInPlace()
    {
        files_.reach(FileStep::Rename);
        newFile_->renameOver(target_);
        inPlace_ = true;
    }

    // A flushed hidden copy of the file's bytes beside it, until it is
    // finished.
    OwnName copyOfOldBytes()
    {
        NewFile copy = files_.newFileBeside(target_, oldEnding);
        files_.reach(FileStep::Write);
        if (!copyBytes(file_.get(), copy.descriptor().get()))
            diskError();
        files_.flush(copy.descriptor().get());
        copy.descriptor().close();
        return copy.release();
    }

    // Where even that fails, the old bytes stay in the hidden copy.
    void putOldBytesBack()
    {
        const Descriptor old(::open(backup_.get().c_str(), O_RDONLY | O_CLOEXEC));
        const bool putBack = old.get() >= 0 && ::ftruncate(file_.get(), 0) == 0 && copyBytes(old.get(), file_.get())
                             && ::fsync(file_.get()) == 0;
        if (!putBack)
            static_cast<void>(backup_.release());
    }

    PosixFileSystem& files_;
    fs::path target_;  // links followed
    Shown shown_;
    Way way_ = Way::ByRename;
    std::optional<NewFile> newFile_;  // by rename: the new file, which takes the name
    OwnName backup_;                  // in place, until finished: the old bytes
    Descriptor file_;                 // a stream, or the file written in place
    bool started_ = false;
    bool inPlace_ = false;
    bool finished_ = false;
};

std::unique_ptr<FileSystem::GrowingFile> PosixFileSystem::createGrowing(const std::string& path, Shown shown)
{
    return std::make_unique<Growing>(*this, path, shown);
}
