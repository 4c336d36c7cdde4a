/*
 * Loads shared libraries with dlopen and, while a capture object lives, points standard error at a
 * log or, failing that, at the null device. The first capture swaps the descriptor and the last
 * one to go swaps it back, so overlapping captures share one redirection. The log is opened at the
 * first capture and kept for later ones, so a capture object must not outlive the library object
 * it refers to.
 */
#include "platform/PosixLibrary.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace {

// A log past this size is started anew when it is next opened.
constexpr off_t largestLog = 1024 * 1024;

}  // namespace

class PosixLibrary::Capture : public Library::OutputCapture {
public:
    explicit Capture(PosixLibrary& library) : library_(library) { library_.startCapture(); }
    ~Capture() override { library_.endCapture(); }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

private:
    PosixLibrary& library_;
};

PosixLibrary::PosixLibrary(FileSystem& files, std::optional<std::string> logName)
    : files_(files), logName_(std::move(logName))
{
}

PosixLibrary::~PosixLibrary()
{
    if (log_ >= 0)
        ::close(log_);
}

void* PosixLibrary::open(const std::string& name)
{
    // RTLD_NOW makes a missing symbol fail here and not at a later call; RTLD_NODELETE keeps the
    // code mapped even after a dlclose.
    return ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
}

void* PosixLibrary::find(void* library, const std::string& name)
{
    return ::dlsym(library, name.c_str());
}

std::unique_ptr<Library::OutputCapture> PosixLibrary::captureOutput()
{
    return std::make_unique<Capture>(*this);
}

void PosixLibrary::startCapture()
{
    if (captures_++ > 0)
        return;
    // Text still buffered belongs to the time before the capture, so it must leave before the
    // descriptor changes.
    std::fflush(stderr);
    if (log_ < 0)
        log_ = openLog();
    // At -1 standard error is left alone, and endCapture then has nothing to restore.
    screenError_ = log_ >= 0 ? ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0) : -1;
    if (screenError_ >= 0)
        ::dup2(log_, STDERR_FILENO);
}

void PosixLibrary::endCapture()
{
    if (--captures_ > 0 || screenError_ < 0)
        return;
    std::fflush(stderr);
    ::dup2(screenError_, STDERR_FILENO);
    ::close(screenError_);
    screenError_ = -1;
}

// Only in a folder that is private, as the journal's is: made where it is
// missing, never one that others may write or that is a link.
bool PosixLibrary::inPrivateFolder()
{
    try {
        // The folder object is dropped at once: only its creation and checks are wanted.
        files_.openPrivateFolder(std::filesystem::path(*logName_).parent_path().string());
        return true;
    } catch (const FolderFailure&) {
        return false;
    }
}

int PosixLibrary::openLog()
{
    if (logName_ && inPrivateFolder()) {
        const int fd =
            ::open(logName_->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0600);
        struct stat status {};
        // Checked on the open descriptor, so what is checked is what gets written.
        if (fd >= 0 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid()) {
            if (status.st_size > largestLog)
                static_cast<void>(::ftruncate(fd, 0));
            return fd;
        }
        if (fd >= 0)
            ::close(fd);
    }
    return ::open("/dev/null", O_WRONLY | O_CLOEXEC);
}
