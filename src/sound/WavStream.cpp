#include "sound/WavStream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "core/Failure.h"
#include "sound/WavFormat.h"

WavStream::WavStream(const std::filesystem::path& path)
{
    std::filesystem::path hidden = path;
    hidden.replace_filename("." + path.filename().string() + ".fretly-new");
    ::unlink(hidden.c_str());
    descriptor_ = ::open(hidden.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor_ < 0)
        throw Failure(FailureMessage::DiskError);
    try {
        const std::string header = WavFormat::header(0);
        writeAt(header.data(), header.size(), 0);
        if (::rename(hidden.c_str(), path.c_str()) != 0)
            throw Failure(FailureMessage::DiskError);
    } catch (...) {
        ::close(descriptor_);
        ::unlink(hidden.c_str());
        throw;
    }
}

WavStream::~WavStream()
{
    ::close(descriptor_);
}

void WavStream::write(std::span<const std::int16_t> samples)
{
    // Little-endian samples, as the machines Fretly runs on hold them.
    writeAt(samples.data(), samples.size_bytes(),
            static_cast<off_t>(WavFormat::headerSize + std::uint64_t{frames_} * WavFormat::bytesPerFrame));
    frames_ += static_cast<std::uint32_t>(samples.size() / WavFormat::channels);
    const std::string header = WavFormat::header(frames_);
    writeAt(header.data(), header.size(), 0);
}

void WavStream::writeAt(const void* bytes, std::size_t size, off_t offset)
{
    const char* next = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t written = ::pwrite(descriptor_, next, size, offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw Failure(FailureMessage::DiskError);
        next += written;
        size -= static_cast<std::size_t>(written);
        offset += written;
    }
}
