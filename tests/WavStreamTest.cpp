/*
 * Writes sample blocks through a WavStream and reads the file back from disk after each one, while
 * the stream is still open. The file must be a complete WAV at every such moment, so the header
 * sizes have to grow with the data and not wait for a close. The helpers compare the header fields
 * at their fixed offsets with the number of frames written so far.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/Failure.h"
#include "platform/PosixFileSystem.h"
#include "sound/WavFormat.h"
#include "sound/WavStream.h"
#include "support/TempFolder.h"

namespace {

std::string bytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Reads four bytes in the machine's own order; WAV numbers are little-endian. memcpy works at any
// offset, aligned or not.
std::uint32_t word(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

// A WAV file as a player checks it: the chunks' sizes agree with the file's,
// and the format is 44,100 Hz 16-bit stereo PCM.
void expectValidWav(const std::string& bytes, std::uint32_t frames)
{
    // Checked first and fatal, since the reads below need a full header. With 3 frames the file
    // has 44 + 12 = 56 bytes, and the RIFF size is 48.
    ASSERT_EQ(bytes.size(), WavFormat::headerSize + frames * 4u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(word(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(word(bytes, 16), 16u);
    // Two 16-bit fields are read as one word, the first in the low half.
    EXPECT_EQ(word(bytes, 20), 1u | (2u << 16));  // PCM, two channels
    EXPECT_EQ(word(bytes, 24), 44100u);
    EXPECT_EQ(word(bytes, 28), 44100u * 4);
    EXPECT_EQ(word(bytes, 32), 4u | (16u << 16));  // four bytes a frame, 16 bits
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(word(bytes, 40), frames * 4u);
}

TEST(WavStreamTest, TheFileIsValidAfterEveryBlock)
{
    TempFolder temp;
    const auto path = temp.path() / "played.wav";
    // The header for zero frames below proves that this text is replaced.
    std::ofstream(path) << "an earlier file";
    PosixFileSystem files;
    WavStream stream(files, path);
    expectValidWav(bytesOf(path), 0);
    // Six samples are three left and right pairs, so 3 frames and 12 bytes.
    const std::vector<std::int16_t> block{1, -1, 2, -2, 3, -3};
    stream.write(block);
    expectValidWav(bytesOf(path), 3);
    stream.write(block);
    const std::string bytes = bytesOf(path);
    expectValidWav(bytes, 6);
    // Skips the header and the first block, to show that the second was appended.
    EXPECT_EQ(std::memcmp(bytes.data() + 44 + 12, block.data(), 12), 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1) << "no hidden file left";
}

TEST(WavStreamTest, AFileThatCannotBeMadeFails)
{
    TempFolder temp;
    PosixFileSystem files;
    EXPECT_THROW(WavStream(files, temp.path() / "no-folder" / "played.wav"), Failure);
    // A failed start must leave nothing behind either.
    EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
}

}  // namespace
