/*
 * Runs the WAV writer against real files in temporary folders and reads the bytes back from disk.
 * The header must fit the data right after construction and after each block, so a regular file is
 * checked while its stream is still open. A table of cases then puts a pipe, a device, a link or a
 * doubly named file under the output name first, and checks afterwards that it still stands there.
 * Destinations that cannot be written must throw.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "core/Failure.h"
#include "platform/PosixFileSystem.h"
#include "sound/WavFormat.h"
#include "sound/WavStream.h"
#include "support/TempFolder.h"

namespace {

// A file that cannot be opened gives an empty string, which the size check in expectValidWav then
// reports.
std::string bytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Copies the bytes because a string promises no alignment for a 32-bit read. The result is in the
// host's byte order, so the expected values hold on a little-endian machine, and the caller must
// know that four bytes exist at the offset.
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
    // Stops here on a wrong size, so that the reads at fixed offsets below stay inside the string.
    // Three frames need the header and 12 bytes.
    ASSERT_EQ(bytes.size(), WavFormat::headerSize + frames * 4u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own tag and size field, eight bytes: a 68-byte file says 60.
    EXPECT_EQ(word(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(word(bytes, 16), 16u);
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
    std::ofstream(path) << "an earlier file";
    PosixFileSystem files;
    WavStream stream(files, path, 6);
    expectValidWav(bytesOf(path), 0);
    const std::vector<std::int16_t> block{1, -1, 2, -2, 3, -3};
    stream.write(block);
    expectValidWav(bytesOf(path), 3);
    stream.write(block);
    const std::string bytes = bytesOf(path);
    expectValidWav(bytes, 6);
    // The second block starts after the 44-byte header and the 12 bytes of the first, so this
    // shows that it was appended and did not overwrite the first.
    EXPECT_EQ(std::memcmp(bytes.data() + 44 + 12, block.data(), 12), 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1) << "no hidden file left";
}

TEST(WavStreamTest, AFileThatCannotBeMadeFails)
{
    TempFolder temp;
    PosixFileSystem files;
    EXPECT_THROW(WavStream(files, temp.path() / "no-folder" / "played.wav", 6), Failure);
    EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
}

// Uses lstat, so that a link is reported as a link and not as its target.
struct stat statusOf(const std::filesystem::path& path)
{
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

// What stands under the name is taken as an export takes it: a pipe or a
// device is written into, a link is followed, a file of two names keeps
// both, and nothing but a file is replaced.
TEST(WavStreamTest, TheRecordingTakesTheNameAsAnExportDoes)
{
    namespace fs = std::filesystem;
    const std::vector<std::int16_t> block(2 * 1000, 7);
    struct Case {
        const char* name;
        bool needsRoot;
        std::function<void(const fs::path& folder)> prepare;  // what stands at folder/played.wav
        std::function<void(const fs::path& folder, const std::string& read)> check;
    };
    const Case cases[] = {
        {"a named pipe is written into", false,
         [](const fs::path& f) { ASSERT_EQ(::mkfifo((f / "played.wav").c_str(), 0600), 0); },
         [](const fs::path& f, const std::string& read) {
             EXPECT_TRUE(S_ISFIFO(statusOf(f / "played.wav").st_mode));
             // Two blocks of 2,000 samples at two bytes each make 8,000 bytes after the header.
             ASSERT_EQ(read.size(), 44u + 2 * 2000u * 2);
             EXPECT_EQ(word(read, 40), 5000 * 4u) << "the planned length, since a pipe cannot go back";
         }},
        {"a device is written into", true,
         [](const fs::path& f) { ASSERT_EQ(::mknod((f / "played.wav").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0); },
         [](const fs::path& f, const std::string&) {
             EXPECT_TRUE(S_ISCHR(statusOf(f / "played.wav").st_mode));
             EXPECT_EQ(statusOf(f / "played.wav").st_rdev, makedev(1, 3));
         }},
        {"a link is followed", false,
         [](const fs::path& f) {
             fs::create_directory(f / "elsewhere");
             std::ofstream(f / "elsewhere" / "real.wav") << "an earlier file";
             fs::create_symlink("elsewhere/real.wav", f / "played.wav");
         },
         [](const fs::path& f, const std::string&) {
             EXPECT_TRUE(S_ISLNK(statusOf(f / "played.wav").st_mode));
             expectValidWav(bytesOf(f / "elsewhere" / "real.wav"), 2000);
         }},
        {"a file of two names keeps both", false,
         [](const fs::path& f) {
             std::ofstream(f / "played.wav") << "an earlier file";
             fs::create_hard_link(f / "played.wav", f / "twin.wav");
         },
         [](const fs::path& f, const std::string&) {
             // One inode shows that the file was written in place; a rename over the name would
             // have given played.wav a new one and left the twin with the old text.
             EXPECT_EQ(statusOf(f / "played.wav").st_ino, statusOf(f / "twin.wav").st_ino);
             expectValidWav(bytesOf(f / "twin.wav"), 2000);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && ::geteuid() != 0)
            continue;
        TempFolder temp;
        c.prepare(temp.path());
        const auto path = temp.path() / "played.wav";
        // A pipe's reader, there before the recording starts; what is
        // written fits the pipe, so that it is read afterwards.
        const int reader = S_ISFIFO(statusOf(path).st_mode) ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        {
            // The stream must be gone before the pipe is drained and the results are checked. Its
            // plan of 5,000 frames is more than the 2,000 written, so a regular file must end up
            // stating what it really holds.
            PosixFileSystem files;
            WavStream stream(files, path, 5000);
            stream.write(block);
            stream.write(block);
        }
        std::string read;
        char buffer[4096];
        for (ssize_t got; reader >= 0 && (got = ::read(reader, buffer, sizeof buffer)) > 0;)
            read.append(buffer, static_cast<std::size_t>(got));
        if (reader >= 0)
            ::close(reader);
        c.check(temp.path(), read);
    }
}

TEST(WavStreamTest, AFolderIsNeverReplaced)
{
    TempFolder temp;
    std::filesystem::create_directory(temp.path() / "played.wav");
    PosixFileSystem files;
    EXPECT_THROW(WavStream(files, temp.path() / "played.wav", 6), Failure);
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "played.wav"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1) << "no hidden file left";
}

}  // namespace
