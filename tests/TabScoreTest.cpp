// The tab as a MusicXML score: measures from the measure lines and the
// staves' ends (or every sixteen steps), their time signatures, one voice whose sounds last to the next struck column,
// ties over measure ends, and every technique on its note.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "music/TabScore.h"
#include "support/CaseName.h"
#include "support/MusicFixtures.h"
#include "support/MusicXmlNotes.h"

namespace {

using Lines = std::vector<std::string>;

struct ScoreCase {
    const char* what;
    std::vector<std::vector<std::string_view>> staves;
    // Durations count sixteenth steps, one for each column. "4/4 16" is a measure with its time
    // written, while a bare "16" keeps the time of the measure before.
    Lines measures;  // time where written, then the sum of the durations
    // Pitch, duration in steps after the slash, note value, then ties and techniques, with s for
    // the string counted from 1 at the top line and f for the fret. A leading "chord" marks a note
    // struck together with the one before.
    Lines notes;
    // Measure, counted from 1, then the step in it, counted from 0, then the text. Text behind the
    // last measure moves to that measure's final step: 1@15 in a measure of 16, 2@2 in one of 3.
    Lines words = {};
};

// A sound lasts until the next struck column on any string. In the first row the D string's x is
// at step 8 and the tapped 5 at step 11, both on string 6, so the x lasts 3. The 5 has 5 steps
// left in its measure, which no single note value covers, so it is split into 4 and 1 and tied on
// into measure 3. In the row across staves the 3 is at column 60; the blank columns 64 to 67 make
// no measure, and the sound goes on in the next staff.
const ScoreCase scoreCases[] = {
    {"every technique",
     {{
         "|----------5h7p5-|----------------|--------|",
         "|----------------|----------------|----3---|",
         "|----7b9r7-------|----------------|--------|",
         "|2---------------|--5/7\\5---------|--------|",
         "|2---------------|----------------|--------|",
         "|0---------------|--------x-t5~~--|--------|",
     }},
     {"4/4 16", "16", "2/4 8"},
     {
         "E2 /4 quarter s6 f0",
         "chord B2 /4 quarter s5 f2",
         "chord E3 /4 quarter s4 f2",
         "D4 /6 quarter. s3 f7 bend2 bend-2r",
         "A4 /2 eighth slur:start s1 f5 hammer-on:start",
         "B4 /2 eighth slur:stop slur:start s1 f7 hammer-on:stop pull-off:start",
         "A4 /2 eighth tie:start slur:stop s1 f5 pull-off:stop",
         // measure 2
         "A4 /2 eighth tie:stop s1 f5",
         "G3 /2 eighth slide:start s4 f5",
         "A3 /2 eighth slide:stop slide:start s4 f7",
         "G3 /2 eighth slide:stop s4 f5",
         "E2 /3 eighth. x s6 f0",
         "A2 /4 quarter tie:start wavy-line:start1 s6 f5 tap",
         "A2 /1 16th tie:stop tie:start s6 f5",
         // measure 3
         "A2 /4 quarter tie:stop wavy-line:stop1 s6 f5",
         "D4 /4 quarter s2 f3",
     }},
    {"no measure lines: a measure every sixteen steps, rests before the first note",
     {{"--------------------0"}},
     {"4/4 16", "2/4 8"},
     {"rest /16 whole", "rest /4 quarter", "E4 /4 quarter s1 f0"}},
    {"a sound tied across staves, each ending its measure; the score ends with the last note's measure",
     {{"------------------------------------------------------------3"}, {"----5"}},
     {"4/4 16", "16", "16", "16", "2/4 8"},
     {"rest /16 whole", "rest /16 whole", "rest /16 whole", "rest /12 half.", "G4 /4 quarter tie:start s1 f3",
      "G4 /4 quarter tie:stop s1 f3", "A4 /4 quarter s1 f5"}},
    {"the open last measure is rounded up to whole beats",
     {{"|5---|7", "|----|", "|----|", "|----|", "|----|", "|----|"}},
     {"1/4 4", "4"},
     {"A4 /4 quarter s1 f5", "B4 /4 quarter s1 f7"}},
    {"a pickup, then an open last measure rounded up",
     {{"|5-|7---3", "|--|", "|--|", "|--|", "|--|", "|--|"}},
     {"1/8 2", "2/4 8"},
     {"A4 /2 eighth s1 f5", "B4 /4 quarter s1 f7", "G4 /4 quarter s1 f3"}},
    {"the blank end of a staff is no rest: two staves, two measures of 4/4",
     {{"|5---------------|", "|----------------|", "|----------------|", "|----------------|",
       "|----------------|", "|----------------|"},
      {"|7---------------|", "|----------------|", "|----------------|", "|----------------|",
       "|----------------|", "|----------------|"}},
     {"4/4 16", "16"},
     {"A4 /16 whole s1 f5", "B4 /16 whole s1 f7"}},
    {"an empty tab is one measure's rest", {}, {"4/4 16"}, {"rest /16 whole"}},
    {"text is words above the staff at its column, never notes",
     {{
         "|Verse 1---5-----|let ring",
         "|----------------|",
         "|----------------|",
         "|----------------|",
         "|----------------|",
         "|P.M.-------7----|",
     }},
     {"4/4 16"},
     {"rest /8 half", "rest /2 eighth", "A4 /1 16th s1 f5", "B2 /4 quarter tie:start s6 f7",
      "B2 /1 16th tie:stop s6 f7"},
     {"1@0 Verse 1", "1@0 P.M.", "1@15 let ring"}},
    {"measures of other lengths; text after the last note at the end",
     {{"|5-----|7--|Intro", "|------|---|", "|------|---|", "|------|---|", "|------|---|", "|------|---|"}},
     {"3/8 6", "3/16 3"},
     {"A4 /6 quarter. s1 f5", "B4 /3 eighth. s1 f7"},
     {"2@2 Intro"}},
};

// GoogleTest finds this by argument type and prints the row's description in failures instead of
// its raw bytes.
void PrintTo(const ScoreCase& scoreCase, std::ostream* out)
{
    *out << scoreCase.what;
}

class ScoreTable : public testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreTable, MeasuresAndNotes)
{
    // Rows may give fewer than six lines or no staves at all; the empty tab still has to yield one
    // measure with a rest.
    const auto document = MusicFixtures::tabOf(GetParam().staves);
    const std::string xml = TabScore::musicXml(*document, "", "");
    // All three lists are read from the same XML and compared whole, so an extra note, measure or
    // text fails a row just as a missing one does.
    EXPECT_EQ(MusicXmlNotes::measures(xml), GetParam().measures);
    EXPECT_EQ(MusicXmlNotes::notes(xml), GetParam().notes);
    EXPECT_EQ(MusicXmlNotes::words(xml), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(TabScore, ScoreTable, testing::ValuesIn(scoreCases), CaseName{});

TEST(TabScore, TuningCapoTempoTitleAndArtist)
{
    // Five empty lines put the 0 on the sixth string, the only one that drop D changes.
    auto document = MusicFixtures::tabOf({{"", "", "", "", "", "0"}});
    document->tuning = *Tunings::parse("drop d capo 3");
    document->tempo = 96;
    pugi::xml_document xml;
    // The title holds characters that XML reserves. Left unescaped they would break the parse or
    // change the text, so reading the title back unchanged shows that they were escaped. Parsing
    // is asserted because the checks below need the tree.
    ASSERT_TRUE(xml.load_string(TabScore::musicXml(*document, "Riff <1> & \"2\"", "Me").c_str()));
    const pugi::xml_node root = xml.child("score-partwise");
    EXPECT_STREQ(root.child("work").child_value("work-title"), "Riff <1> & \"2\"");
    EXPECT_STREQ(root.child("identification").child_value("creator"), "Me");
    const pugi::xml_node details = xml.select_node("//staff-details").node();
    // The first staff-tuning is the lowest string, and it is given without the capo: D2 here,
    // while the same open string sounds three semitones higher in the note below.
    EXPECT_STREQ(details.child("staff-tuning").child_value("tuning-step"), "D");
    EXPECT_STREQ(details.child("staff-tuning").child_value("tuning-octave"), "2");
    EXPECT_EQ(details.child("capo").text().as_int(), 3);
    EXPECT_EQ(xml.select_node("//sound").node().attribute("tempo").as_int(), 96);
    // The open low D with the capo on the third fret sounds F2.
    EXPECT_EQ(MusicXmlNotes::notes(TabScore::musicXml(*document, "", "")), (Lines{"F2 /4 quarter s6 f0"}));
}

}  // namespace
