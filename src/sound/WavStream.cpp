/*
 * Appends samples to a growing WAV file, finding the place for each block from the count of frames
 * already written.
 */
#include "sound/WavStream.h"

#include <string>
#include <string_view>

#include "sound/WavFormat.h"

WavStream::WavStream(FileSystem& files, const std::filesystem::path& path)
    : file_(files.createGrowing(path, WavFormat::header(0)))
{
}

void WavStream::write(std::span<const std::int16_t> samples)
{
    // Little-endian samples, as the machines Fretly runs on hold them.
    file_->writeAt(WavFormat::headerSize + std::uint64_t{frames_} * WavFormat::bytesPerFrame,
                   std::string_view(reinterpret_cast<const char*>(samples.data()), samples.size_bytes()));
    frames_ += static_cast<std::uint32_t>(samples.size() / WavFormat::channels);
    // Written after the samples, so that the header does not count frames the file lacks.
    file_->writeAt(0, WavFormat::header(frames_));
}
