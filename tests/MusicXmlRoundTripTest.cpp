// MusicXML written by Fretly and read back gives the same tab: every note
// on its string at its fret, with its pitch and technique, in the same bar,
// at the same sixteenth on every staff that keeps its time; the same
// tuning, capo and tempo.

#include <sstream>

#include <gtest/gtest.h>

#include "files/AsciiTabReader.h"
#include "files/WorkFileFormat.h"
#include "music/TabScore.h"
#include "music/TrackLayout.h"
#include "support/ImportedFile.h"
#include "support/LayoutTab.h"
#include "support/WorkingFolder.h"

namespace {

std::unique_ptr<TabDocument> loaded(const std::string& name)
{
    const std::filesystem::path path = std::filesystem::path(FRETLY_DATA_DIR).parent_path() / "tests" / name;
    const std::string text = fileBytes(path);
    auto document = std::make_unique<TabDocument>();
    if (path.extension() == ".frx") {
        const WorkFile file = WorkFileFormat::read(text);
        for (const auto& [index, cell] : file.cells)
            (*document)[index] = cell;
        document->tuning = file.tuningOrStandard();
        document->tuning.capo = file.capo.value_or(0);
        document->tempo = file.tempoOrStart();
    } else {
        const std::optional<AsciiTab> tab = AsciiTabReader::read(text).tab;
        EXPECT_TRUE(tab) << name;
        for (const auto& [index, cell] : tab->cells)
            (*document)[index] = cell;
        document->tuning = tab->tuning.value_or(Tuning{});
    }
    return document;
}

// Where a note read back differs from the one written; "" when it is the
// same. Fretly's MusicXML draws the vibrato of one note as a wavy line that
// stops on the next note, as it draws the vibrato of two notes in a row:
// read back, such a line is its first note's alone.
std::string difference(const LayoutTab::PlacedNote& read, const LayoutTab::PlacedNote& written,
                       const LayoutTab::PlacedNote* writtenBefore)
{
    const bool sameTime = read.bar == written.bar && (!read.timed || read.offset == written.offset);
    const bool vibratoOfTwo = read.what + " ~" == written.what && writtenBefore &&
                              writtenBefore->what.find('~') != std::string::npos;
    if (sameTime && (read.what == written.what || vibratoOfTwo))
        return "";
    std::ostringstream text;
    text << "read " << read << ", written " << written;
    return text.str();
}

class MusicXmlRoundTrip : public testing::TestWithParam<const char*> {};

TEST_P(MusicXmlRoundTrip, GivesTheSameTab)
{
    const std::unique_ptr<TabDocument> original = loaded(GetParam());
    original->tempo = 96;
    original->tuning.capo = 3;
    const std::string xml = TabScore::musicXml(*original, "Riff <&> \"Solo\"", "Tom & Jerry");

    const Song song = importedSong("back.musicxml", xml);
    const TabLayout layout = TrackLayout::lay(song, 0);
    EXPECT_EQ(layout.title, "Riff <&> \"Solo\"");
    EXPECT_EQ(layout.artist, "Tom & Jerry");
    EXPECT_EQ(layout.tempo, 96);
    EXPECT_EQ(layout.tuning, original->tuning);
    EXPECT_EQ(layout.movedNotes, 0);
    const std::vector<LayoutTab::PlacedNote> expected = LayoutTab::notesOf(*original);
    EXPECT_GT(expected.size(), 5u);
    const std::vector<LayoutTab::PlacedNote> read = LayoutTab::notesOf(layout);
    ASSERT_EQ(read.size(), expected.size());
    for (std::size_t index = 0; index < read.size(); ++index)
        EXPECT_EQ(difference(read[index], expected[index], index > 0 ? &expected[index - 1] : nullptr), "")
            << "note " << index;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, MusicXmlRoundTrip,
                         testing::Values("musicxml/every-technique.tab", "musicxml/half-step-down.tab",
                                         "musicxml/twenty-staves.tab", "data/riff.frx", "data/posted-palm-mute.txt", "data/posted-pipes.txt",
                                         "data/posted-repeats.txt", "data/posted-wide.txt"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = std::filesystem::path(info.param).stem().string();
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
