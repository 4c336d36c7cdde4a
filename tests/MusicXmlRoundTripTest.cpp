// MusicXML written by Fretly and read back gives the same tab: every note
// on its string at its fret, with its pitch and technique, in the same bar
// at the same sixteenth; the same tuning, capo and tempo.

#include <gtest/gtest.h>

#include "files/AsciiTabReader.h"
#include "files/WorkFileFormat.h"
#include "music/SongImport.h"
#include "music/TabScore.h"
#include "music/TrackLayout.h"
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
        const std::optional<AsciiTab> tab = AsciiTabReader::read(text);
        EXPECT_TRUE(tab) << name;
        for (const auto& [index, cell] : tab->cells)
            (*document)[index] = cell;
        document->tuning = tab->tuning.value_or(Tuning{});
    }
    return document;
}

class MusicXmlRoundTrip : public testing::TestWithParam<const char*> {};

TEST_P(MusicXmlRoundTrip, GivesTheSameTab)
{
    const std::unique_ptr<TabDocument> original = loaded(GetParam());
    original->tempo = 96;
    original->tuning.capo = 3;
    const std::string xml = TabScore::musicXml(*original, "Riff <&> \"Solo\"", "Tom & Jerry");

    const Song song = SongImport::read("back.musicxml", xml);
    const TabLayout layout = TrackLayout::lay(song, 0);
    EXPECT_EQ(layout.title, "Riff <&> \"Solo\"");
    EXPECT_EQ(layout.artist, "Tom & Jerry");
    EXPECT_EQ(layout.tempo, 96);
    EXPECT_EQ(layout.tuning, original->tuning);
    EXPECT_EQ(layout.movedNotes, 0);
    const std::vector<LayoutTab::PlacedNote> expected = LayoutTab::notesOf(*original);
    EXPECT_GT(expected.size(), 5u);
    const std::vector<LayoutTab::PlacedNote> read = LayoutTab::notesOf(layout);
    for (std::size_t index = 0; index < std::min(read.size(), expected.size()); ++index)
        if (!(read[index] == expected[index])) {
            ADD_FAILURE() << "note " << index << ": read " << read[index] << ", written " << expected[index];
            break;
        }
    EXPECT_EQ(read.size(), expected.size());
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
