#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The WAV files Fretly writes: 44,100 frames a second, 16-bit, stereo, a
// 44-byte header before the samples.
namespace WavFormat {

constexpr int sampleRate = 44100;
constexpr int channels = 2;
constexpr int bytesPerFrame = channels * 2;
constexpr std::size_t headerSize = 44;

// The frames that sound lasts, to the nearest.
std::uint32_t framesIn(double milliseconds);

// The header of a file holding `frames` frames.
std::string header(std::uint32_t frames);

// Interleaved samples as the file holds them: little-endian, as the
// machines Fretly runs on hold them.
inline std::string_view bytesOf(std::span<const std::int16_t> samples)
{
    return {reinterpret_cast<const char*>(samples.data()), samples.size_bytes()};
}

}  // namespace WavFormat
