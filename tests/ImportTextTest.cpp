// The texts of an opened song: the lines over a staff and what row 23 says.
#include <gtest/gtest.h>

#include "music/ImportReport.h"
#include "music/TabTextLines.h"

namespace {

using Kind = TabLayout::TextItem::Kind;

// Column 0 of the staff is offset 4 of a line, so the tempo at column 17 starts at offset 21. The
// section and tempo share the first line and the chords the second. "harm." at column 2 would run
// into "P.M.", which covers columns 0 to 3, and so drops to a line below. The text at column 64
// keeps only "let".
TEST(TabTextLines, EachItemOverItsColumnChordsOnLinesOfTheirOwn)
{
    TabLayout::Staff staff;
    staff.text = {{0, Kind::Section, "[Verse]"}, {0, Kind::Chord, "Am"},      {0, Kind::Effect, "P.M."},
                  {2, Kind::Effect, "harm."},    {4, Kind::Chord, "C#m7b5"}, {17, Kind::Tempo, "Tempo 90"},
                  {17, Kind::Chord, "G/B"},      {64, Kind::Text, "let it ring out"}};
    EXPECT_EQ(TabTextLines::linesOf(staff), (std::vector<std::string>{
                                                "    [Verse]          Tempo 90",
                                                "    Am  C#m7b5       G/B",
                                                "    P.M.                                                            let",
                                                "      harm.",
                                            }));
    EXPECT_TRUE(TabTextLines::linesOf(TabLayout::Staff{}).empty());
}

TEST(ImportReport, SaysWhatWasReadAndWhatWasMoved)
{
    TabLayout layout;
    layout.bars = 49;
    // The track is passed counting from 0 and shown counting from 1. Counts left at their defaults
    // add no clause.
    EXPECT_EQ(ImportReport::opened("Demo", layout, 0, 5), "Opened Demo: track 1 of 5, 49 bars");
    layout.movedNotes = 12;
    layout.splitBars = 1;
    layout.bars = 1;
    EXPECT_EQ(ImportReport::opened("Demo", layout, 2, 3),
              "Opened Demo: track 3 of 3, 1 bar; 12 notes moved to the sixteenth grid; 1 bar wider than a staff");
}

}  // namespace
