#pragma once

#include <cstdint>
#include <string>

// The WAV files Fretly writes: 44,100 frames a second, 16-bit, stereo, a
// 44-byte header before the samples.
namespace WavFormat {

constexpr int sampleRate = 44100;
constexpr int channels = 2;
constexpr int bytesPerFrame = channels * 2;
constexpr std::size_t headerSize = 44;

// The header of a file holding `frames` frames.
std::string header(std::uint32_t frames);

}  // namespace WavFormat
