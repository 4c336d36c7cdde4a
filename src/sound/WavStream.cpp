/*
 * Appends blocks of samples to a growing file and keeps its header in step.
 */
#include "sound/WavStream.h"

#include "sound/WavFormat.h"

WavStream::WavStream(FileSystem& files, const std::string& path, std::uint32_t plannedFrames)
    : file_(files.createGrowing(path, FileSystem::Shown::AtOnce))
{
    file_->append(WavFormat::header(file_->isStream() ? plannedFrames : 0));
}

void WavStream::write(std::span<const std::int16_t> samples)
{
    // Samples go in first, so a failed append leaves the header's old count standing.
    file_->append(WavFormat::bytesOf(samples));
    frames_ += static_cast<std::uint32_t>(samples.size() / WavFormat::channels);
    file_->rewrite(0, WavFormat::header(frames_));
}
