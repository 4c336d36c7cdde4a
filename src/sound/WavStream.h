#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "seam/FileSystem.h"

// A WAV file written while it plays, for FRETLY_AUDIO=file:PATH, taking the
// name as an export does: a link is followed, a pipe or device is written
// into. A file is valid at every moment: it takes the name with its header
// and no samples, and its header is brought up to date after each block. A
// pipe or device, which cannot go back to its header, is told the planned
// length at once. A failing write throws `Failure`.
class WavStream {
public:
    // Puts the empty recording in place of `path`; an earlier file stays
    // whole until the new one is there.
    WavStream(FileSystem& files, const std::string& path, std::uint32_t plannedFrames);

    // Adds interleaved stereo frames at the end.
    void write(std::span<const std::int16_t> samples);

    std::uint32_t frames() const { return frames_; }

private:
    std::unique_ptr<FileSystem::GrowingFile> file_;
    std::uint32_t frames_ = 0;
};
