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
    file_->writeAt(WavFormat::headerSize + std::uint64_t{frames_} * WavFormat::bytesPerFrame,
                   WavFormat::bytesOf(samples));
    frames_ += static_cast<std::uint32_t>(samples.size() / WavFormat::channels);
    file_->writeAt(0, WavFormat::header(frames_));
}
