// The tab read as notes: frets of one and two digits, every mark, text that
// is no note, notes across staves; time as guitarists count it, measures and
// their time signatures; the pitches of the tuning and capo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "music/TabMusic.h"
#include "support/CaseName.h"
#include "support/MusicFixtures.h"

namespace {

using MusicFixtures::describe;
using MusicFixtures::tabOf;
using Strings = std::vector<std::string>;

// Runs tablature through Music::read and compares the piece it returns with text written by hand.
// Two tables feed value-parameterised tests, the first comparing notes, the second steps and
// measures as well; the plain tests cover empty tabs, words, the mapping between columns and
// steps, signatures and pitches. A note is written string:fret@step+length and then its marks, so
// "0:7@2+2 h0@1" is fret 7 on the top string at step 2 for two steps, hammered on from note 0 by a
// mark at step 1. Strings count from 0 at the top, and four steps make a beat.
struct ReadCase {
    const char* what;
    std::vector<std::vector<std::string_view>> staves;
    // The order is compared too: by step, and within a step from the top string down.
    Strings notes;
};

// One staff whose top string holds the line: a staff has 68 steps.
std::vector<std::vector<std::string_view>> topString(std::string_view line)
{
    return {{line}};
}

// In the first row column 1 holds second digits alone, so it takes no step; the bottom string's 3
// in column 2 is step 1 and the top string's 3 in column 3 is step 2. The three steps are rounded
// up to a beat of four, which gives the last two notes lengths 3 and 2. The number after a mark is
// the index of the note it comes from, or -1 when no note came before. Of two marks in a row, as
// in "hp3", the later one counts.
const ReadCase readCases[] = {
    {"frets of two digits, a longer run two digits at a time",
     {{"12-3", "", "", "", "", "123"}},
     {"0:12@0+2", "5:12@0+1", "5:3@1+3", "0:3@2+2"}},
    {"a chord: one column, the strings from the top row down",
     {{"0", "1", "0", "2", "3", "x"}},
     {"0:0@0+4", "1:1@0+4", "2:0@0+4", "3:2@0+4", "4:3@0+4", "5:0@0+4 x"}},
    {"hammer-on and pull-off", topString("5h7p5"), {"0:5@0+2", "0:7@2+2 h0@1", "0:5@4+4 p1@3"}},
    {"bend and release", topString("7b9r7"), {"0:7@0+2", "0:9@2+2 b0@1", "0:7@4+4 r1@3"}},
    {"slides up and down", topString("5/7\\5"), {"0:5@0+2", "0:7@2+2 /0@1", "0:5@4+4 /1@3"}},
    {"a mark waits for the next note", topString("5h--7"), {"0:5@0+4", "0:7@4+4 h0@1"}},
    {"vibrato marks the note before", topString("7~~-8"), {"0:7@0+4 ~", "0:8@4+4"}},
    {"muted notes sound the open string", topString("x-x"), {"0:0@0+2 x", "0:0@2+2 x"}},
    {"a tapped note and its pull-off", topString("t12p5"), {"0:12@1+2 t", "0:5@3+1 p0@2"}},
    {"from nowhere: a hammer-on keeps its approach, a bend is picked", {{"h7", "b9"}},
     {"0:7@1+3 h-1@0", "1:9@1+3"}},
    {"text is no note, its columns rests", topString("Chorus-5-xx-hp3"),
     {"0:5@7+2", "0:0@9+1 x", "0:0@10+4 x", "0:3@14+2 p2@13"}},
    {"a measure line takes no time",
     {{"5-|7", "--|", "--|", "--|", "--|", "--|"}},
     {"0:5@0+2", "0:7@2+4"}},
    {"a | in some strings only takes a step", topString("5|7"), {"0:5@0+2", "0:7@2+2"}},
    {"a note lasts across staves, a mark waits across them",
     {{"", "", "", "", "", "------------------------------------------------------------------5h"},
      {"", "", "", "", "", "7"}},
     {"5:5@66+2", "5:7@68+4 h0@67"}},
    {"digits at a staff's end and the next staff's start are two frets",
     {{"-------------------------------------------------------------------1"}, {"2"}},
     {"0:1@67+1", "0:2@68+4"}},
};

class ReadTable : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadTable, NotesOfTheCells)
{
    const auto document = tabOf(GetParam().staves);
    EXPECT_EQ(describe(Music::read(*document)), GetParam().notes);
}

// googletest needs the names that CaseName gives the rows to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(MusicReader, ReadTable, testing::ValuesIn(readCases), CaseName{});

// Without a staff there is no open measure to round up, so the length stays 0 and not one beat.
TEST(MusicReader, AnEmptyTab)
{
    auto document = tabOf({});
    EXPECT_EQ(Music::read(*document).steps, 0);
    EXPECT_TRUE(Music::read(*document).notes.empty());
}

// "Verse 1" on the high E string, "Chorus x2" on the B string: no note of
// either sounds, and each is kept as words at its first column.
TEST(MusicReader, TextIsNeverPlayedAndKeptAsWords)
{
    // The 1 of "Verse 1" and the x2 of "Chorus x2" would be notes if they stood alone. The dashes
    // after "P.M." end that text, so the 7 in column 6 sounds. The 5 in column 8 makes nine steps,
    // rounded up to 12.
    auto document = tabOf({{"Verse 1-5", "Chorus x2", "", "", "", "P.M.--7"}, {"", "", "", "", "let ring"}});
    (*document)[Tab::cellIndex(1, 0, 3)] = "12";  // a cell of two characters
    (*document)[Tab::cellIndex(1, 0, 4)] = "h";
    const Music::Piece piece = Music::read(*document);
    EXPECT_EQ(describe(piece), (Strings{"5:7@6+6", "0:5@8+4"}));
    std::vector<std::string> words;
    for (const Music::Words& text : piece.words)
        words.push_back(std::to_string(text.step) + " " + std::to_string(text.staff) + ":" +
                        std::to_string(text.string) + ":" + std::to_string(text.column) + " " + text.text);
    // The second staff has no note and takes no time, so its words stand at step 12, the end of
    // the piece. Within a staff words are ordered by column before string: string 4 at column 0
    // comes before string 0 at column 3. The cell holding "12" joins the h after it as text and
    // gives no fret.
    EXPECT_EQ(words, (Strings{"0 0:0:0 Verse 1", "0 0:1:0 Chorus x2", "0 0:5:0 P.M.", "12 1:4:0 let ring",
                              "12 1:0:3 12h"}));
}

// Time as guitarists count it: the steps of the tab, its measures (first
// step, steps and time signature) and its notes.
struct TimeCase {
    const char* what;
    std::vector<std::vector<std::string_view>> staves;
    // Includes the steps added to round up open measures.
    int steps;
    Strings measures;
    Strings notes;
};

// Second digits cost a step only when another string has a note in the same column: "1214" over
// "-5" keeps column 1 for the 5 but drops column 3, giving three steps, rounded up to 4. Rounding
// applies to a measure left open at its end: nine steps become 12, while five steps closed by a
// line stay five and read 5/16. A note lasts until the next one on its own string, so in the row
// with empty staves the 5 runs on through the last staff, 0+8.
const TimeCase timeCases[] = {
    {"the second digits of two-digit frets take no time", topString("1214121412"), 8, {"0+8 2/4"},
     {"0:12@0+1", "0:14@1+1", "0:12@2+1", "0:14@3+1", "0:12@4+4"}},
    {"a second digit beside another string's note takes its step", {{"1214", "-5"}}, 4, {"0+4 1/4"},
     {"0:12@0+2", "1:5@1+3", "0:14@2+2"}},
    {"after the last measure line nothing takes time; the next staff starts a measure",
     {{"|5---5---5---5---|", "|----------------|", "|----------------|", "|----------------|",
       "|----------------|", "|----------------|"},
      {"7"}},
     20, {"0+16 4/4", "16+4 1/4"}, {"0:5@0+4", "0:5@4+4", "0:5@8+4", "0:5@12+4", "0:7@16+4"}},
    {"an open last measure is rounded up to whole beats",
     {{"|5-7-5-7-5", "|", "|", "|", "|", "|"}}, 12, {"0+12 3/4"},
     {"0:5@0+2", "0:7@2+2", "0:5@4+2", "0:7@6+2", "0:5@8+4"}},
    {"a last measure closed by a line keeps its length",
     {{"|5-7-5|", "|-----|", "|-----|", "|-----|", "|-----|", "|-----|"}}, 5, {"0+5 5/16"},
     {"0:5@0+2", "0:7@2+2", "0:5@4+1"}},
    {"a staff without measure lines has a measure every 16 steps",
     {{"----------------------------------------5"}}, 44, {"0+16 4/4", "16+16 4/4", "32+12 3/4"}, {"0:5@40+4"}},
    {"an empty staff or one of text only takes no time", {{"5"}, {}, {"Chorus"}, {"", "7"}}, 8,
     {"0+4 1/4", "4+4 1/4"}, {"0:5@0+8", "1:7@4+4"}},
    {"text after the last note takes no time", topString("5-let ring"), 4, {"0+4 1/4"}, {"0:5@0+4"}},
    {"measures of odd and even lengths",
     {{"|5-----|7------|5|", "|------|-------|-|", "|------|-------|-|", "|------|-------|-|",
       "|------|-------|-|", "|------|-------|-|"}},
     14, {"0+6 3/8", "6+7 7/16", "13+1 1/16"}, {"0:5@0+6", "0:7@6+7", "0:5@13+1"}},
};

class TimeTable : public testing::TestWithParam<TimeCase> {};

TEST_P(TimeTable, StepsMeasuresAndNotes)
{
    const Music::Piece piece = Music::read(*tabOf(GetParam().staves));
    EXPECT_EQ(piece.steps, GetParam().steps);
    // Each step has one place, the rests added by rounding included.
    EXPECT_EQ(piece.places.size(), static_cast<std::size_t>(piece.steps));
    Strings measures;
    for (const Music::Measure& measure : piece.measures)
        measures.push_back(std::to_string(measure.firstStep) + "+" + std::to_string(measure.steps) + " " +
                           TimeSignatures::text(measure.signature));
    EXPECT_EQ(measures, GetParam().measures);
    EXPECT_EQ(describe(piece), GetParam().notes);
}

INSTANTIATE_TEST_SUITE_P(MusicReader, TimeTable, testing::ValuesIn(timeCases), CaseName{});

TEST(MusicReader, StepsAndPlacesOfTheColumns)
{
    // Lines at columns 0, 4 and 5 of the first staff and 2 of the second;
    // each staff's open last measure is rounded up to four steps.
    auto document = tabOf({{"|5-7||6", "|---||", "|---||", "|---||", "|---||", "|---||"},
                           {"--|3", "--|", "--|", "--|", "--|", "--|"}});
    const Music::Piece piece = Music::read(*document);
    // 3 steps before the first closing line, 4 for the rounded measure of the 6, 2 before the line
    // of the second staff and 4 for its rounded last measure; the two lines side by side make no
    // measure.
    EXPECT_EQ(piece.steps, 13);
    EXPECT_EQ(piece.stepOf(0, 0), 0);  // a line plays as the column after it
    EXPECT_EQ(piece.stepOf(0, 1), 0);
    EXPECT_EQ(piece.stepOf(0, 6), 3);
    // stepOf does not simply undo places: step 4 has its place at column 7, yet column 7 leads to
    // step 7, because columns after the last note skip the added rests.
    EXPECT_EQ(piece.stepOf(0, 7), 7) << "after the last note: the next staff";
    EXPECT_EQ(piece.stepOf(0, 67), 7);
    EXPECT_EQ(piece.stepOf(1, 3), 9);
    EXPECT_EQ(piece.stepOf(2, 0), piece.steps);  // past the last staff
    ASSERT_EQ(piece.places.size(), static_cast<std::size_t>(piece.steps));
    EXPECT_EQ(piece.places[3].column, 6);
    EXPECT_EQ(piece.places[4].column, 7) << "the rest that rounds the measure up";
    EXPECT_EQ(piece.places[7].staff, 1);
    EXPECT_EQ(piece.places[7].column, 0);
    EXPECT_EQ(piece.lastStaff, 1);
    // The 6 sounds from step 3 to step 9, through the added rests and the first two steps of the
    // next staff, until the 3 on its string.
    EXPECT_EQ(describe(piece), (Strings{"0:5@0+2", "0:7@2+1", "0:6@3+6", "0:3@9+4"}));
}

TEST(MusicReader, TheTimeSignatureOfAMeasure)
{
    const std::optional<TimeSignature> none;
    struct Case {
        int steps;
        std::optional<TimeSignature> chosen;
        const char* signature;
    };
    // A chosen signature holds only if its length equals the measure's: 6/8 is 6 * 16 / 8 = 12
    // steps, so it names a measure of 12 but not one of 16. Otherwise the steps decide: a multiple
    // of four counts quarters, another even number eighths, an odd number sixteenths.
    const Case cases[] = {
        {16, none, "4/4"}, {12, none, "3/4"}, {4, none, "1/4"}, {68, none, "17/4"}, {6, none, "3/8"},
        {14, none, "7/8"}, {2, none, "1/8"}, {5, none, "5/16"}, {1, none, "1/16"},
        {12, TimeSignature{6, 8}, "6/8"}, {16, TimeSignature{6, 8}, "4/4"}, {16, TimeSignature{2, 2}, "2/2"},
        {12, TimeSignature{12, 16}, "12/16"}, {6, TimeSignature{6, 16}, "6/16"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeSignatures::text(Music::signatureOf(c.steps, c.chosen)), c.signature) << c.steps;

    auto document = tabOf({{"|5-----------|7---|", "|------------|----|", "|------------|----|",
                            "|------------|----|", "|------------|----|", "|------------|----|"}});
    // The first measure has 12 steps and takes the tab's 6/8; the second has 4 and falls back to
    // 1/4.
    document->timeSignature = TimeSignature{6, 8};
    Strings signatures;
    for (const Music::Measure& measure : Music::read(*document).measures)
        signatures.push_back(TimeSignatures::text(measure.signature));
    EXPECT_EQ(signatures, (Strings{"6/8", "1/4"}));
}

TEST(MusicReader, PitchesFromTuningAndCapo)
{
    auto document = tabOf({{"0", "", "", "", "", "3"}});
    // Both notes share step 0, so index 0 is the top string, open at 64, and index 1 the lowest,
    // 40 + 3.
    EXPECT_EQ(Music::read(*document).notes[0].pitch, 64);
    EXPECT_EQ(Music::read(*document).notes[1].pitch, 43);
    document->tuning = *Tunings::named("drop d");
    document->tuning.capo = 2;
    document->tempo = 90;
    const Music::Piece piece = Music::read(*document);
    EXPECT_EQ(piece.notes[0].pitch, 66);
    // Frets count from the capo, so its two semitones are added. The sum is 43 again, as drop d
    // lowers this string by the same two; the top string's 66 is what shows the capo at work.
    EXPECT_EQ(piece.notes[1].pitch, 38 + 2 + 3);
    EXPECT_EQ(piece.tempo, 90);
    // A beat at tempo 90 lasts 60 / 90 seconds and holds four steps.
    EXPECT_DOUBLE_EQ(piece.secondsPerStep(), 60.0 / 90 / 4);
}

}  // namespace
