// The Guitar Pro samples beside the repository, each read and compared
// with what an independent reader found in it: the score, the tracks with
// their tunings, the bars with their time signatures and repeats, and every
// struck note of the first track with its string, fret, sounding pitch,
// bar and start.

#include <gtest/gtest.h>

#include "music/ImportFailure.h"
#include "support/ImportedFile.h"
#include "support/SongNotes.h"
#include "support/WorkingFolder.h"

namespace {

// Where the two lists part, as a message; empty when they are the same.
std::string firstDifference(const std::vector<std::string>& read, const std::vector<std::string>& expected)
{
    for (std::size_t index = 0; index < std::max(read.size(), expected.size()); ++index) {
        const std::string got = index < read.size() ? read[index] : "(nothing)";
        const std::string want = index < expected.size() ? expected[index] : "(nothing)";
        if (got != want)
            return "line " + std::to_string(index + 1) + ": read \"" + got + "\", expected \"" + want + "\"";
    }
    return "";
}

TEST(ImportedSamples, EveryNoteAsTheIndependentReaderFoundIt)
{
    const std::vector<std::filesystem::path> samples = SongNotes::samples();
    if (samples.empty())
        GTEST_SKIP() << "no Guitar Pro samples in " << SongNotes::samplesFolder()
                     << " (set FRETLY_GP_SAMPLES to their folder)";
    for (const std::filesystem::path& sample : samples) {
        SCOPED_TRACE(sample.filename().string());
        const std::string name = sample.filename().string();
        try {
            const Song song = importedSong(name, fileBytes(sample));
            EXPECT_EQ(firstDifference(SongNotes::describe(song), SongNotes::read(sample.string() + ".notes.txt")), "");
        } catch (const ImportFailure& failure) {
            ADD_FAILURE() << "refused: " << failure.reason();
        }
    }
}

}  // namespace
