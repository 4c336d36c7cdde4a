/*
 * Converts durations to frame counts and builds the WAV header byte by byte, lowest byte first, so
 * that its fields do not depend on the machine's byte order.
 */
#include "sound/WavFormat.h"

#include <cmath>

namespace WavFormat {
namespace {

void put32(std::string& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((value >> shift) & 0xff);
}

void put16(std::string& bytes, std::uint16_t value)
{
    bytes += static_cast<char>(value & 0xff);
    bytes += static_cast<char>(value >> 8);
}

}  // namespace

std::uint32_t framesIn(double milliseconds)
{
    // 20 ms gives 882 frames; 0.5 ms is 22.05 and gives 22.
    return static_cast<std::uint32_t>(std::lround(milliseconds * sampleRate / 1000));
}

std::string header(std::uint32_t frames)
{
    const std::uint32_t dataSize = frames * bytesPerFrame;
    std::string bytes;
    bytes.reserve(headerSize);
    bytes += "RIFF";
    // The RIFF size leaves out its own first 8 of the 44 header bytes: one second of sound,
    // 176,400 bytes, gives 176,436.
    put32(bytes, 36 + dataSize);
    bytes += "WAVEfmt ";
    put32(bytes, 16);  // the size of the format chunk
    put16(bytes, 1);   // PCM
    put16(bytes, channels);
    put32(bytes, sampleRate);
    put32(bytes, sampleRate * bytesPerFrame);
    put16(bytes, bytesPerFrame);
    put16(bytes, 16);
    bytes += "data";
    put32(bytes, dataSize);
    return bytes;
}

}  // namespace WavFormat
