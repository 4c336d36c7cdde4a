#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

// A WAV file written while it plays, for FRETLY_AUDIO=file:PATH. It is a
// valid WAV file at every moment: it is first put in place holding no
// samples, and its header is brought up to date after each block. A failing
// write throws `Failure`.
class WavStream {
public:
    // Creates the file under a hidden name beside `path` and renames it over
    // `path`, so that an earlier file stays whole until the new one is there.
    explicit WavStream(const std::filesystem::path& path);
    ~WavStream();
    WavStream(const WavStream&) = delete;
    WavStream& operator=(const WavStream&) = delete;

    // Adds interleaved stereo frames at the end.
    void write(std::span<const std::int16_t> samples);

    std::uint32_t frames() const { return frames_; }

private:
    void writeAt(const void* bytes, std::size_t size, off_t offset);

    int descriptor_ = -1;
    std::uint32_t frames_ = 0;
};
