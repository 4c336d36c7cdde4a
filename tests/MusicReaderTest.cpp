// The tab read as notes: frets of one and two digits, every mark, words that
// are no marks, measure lines that take no time, notes across staves, and
// the pitches of the tuning and capo.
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

struct ReadCase {
    const char* what;
    std::vector<std::vector<std::string_view>> staves;
    Strings notes;
};

// One staff whose top string holds the line: a staff has 68 steps.
std::vector<std::vector<std::string_view>> topString(std::string_view line)
{
    return {{line}};
}

const ReadCase readCases[] = {
    {"frets of two digits, a longer run two digits at a time",
     {{"12-3", "", "", "", "", "123"}},
     {"0:12@0+3", "5:12@0+2", "5:3@2+66", "0:3@3+65"}},
    {"a chord: one column, the strings from the top row down",
     {{"0", "1", "0", "2", "3", "x"}},
     {"0:0@0+68", "1:1@0+68", "2:0@0+68", "3:2@0+68", "4:3@0+68", "5:0@0+68 x"}},
    {"hammer-on and pull-off", topString("5h7p5"), {"0:5@0+2", "0:7@2+2 h0@1", "0:5@4+64 p1@3"}},
    {"bend and release", topString("7b9r7"), {"0:7@0+2", "0:9@2+2 b0@1", "0:7@4+64 r1@3"}},
    {"slides up and down", topString("5/7\\5"), {"0:5@0+2", "0:7@2+2 /0@1", "0:5@4+64 /1@3"}},
    {"a mark waits for the next note", topString("5h--7"), {"0:5@0+4", "0:7@4+64 h0@1"}},
    {"vibrato marks the note before", topString("7~~-8"), {"0:7@0+4 ~", "0:8@4+64"}},
    {"muted notes sound the open string", topString("x-x"), {"0:0@0+2 x", "0:0@2+66 x"}},
    {"a tapped note and its pull-off", topString("t12p5"), {"0:12@1+3 t", "0:5@4+64 p0@3"}},
    {"from nowhere: a hammer-on keeps its approach, a bend is picked", {{"h7", "b9"}},
     {"0:7@1+67 h-1@0", "1:9@1+67"}},
    {"words are no marks", topString("Chorus-5-xx-hp3"),
     {"0:5@7+2", "0:0@9+1 x", "0:0@10+4 x", "0:3@14+54 p2@13"}},
    {"a measure line takes no time",
     {{"5-|7", "--|", "--|", "--|", "--|", "--|"}},
     {"0:5@0+2", "0:7@2+65"}},
    {"a | in some strings only takes a step", topString("5|7"), {"0:5@0+2", "0:7@2+66"}},
    {"a note lasts across staves, a mark waits across them",
     {{"", "", "", "", "", "------------------------------------------------------------------5h"},
      {"", "", "", "", "", "7"}},
     {"5:5@66+2", "5:7@68+68 h0@67"}},
    {"digits at a staff's end and the next staff's start are two frets",
     {{"-------------------------------------------------------------------1"}, {"2"}},
     {"0:1@67+1", "0:2@68+68"}},
};

class ReadTable : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadTable, NotesOfTheCells)
{
    const auto document = tabOf(GetParam().staves);
    EXPECT_EQ(describe(Music::read(*document)), GetParam().notes);
}

INSTANTIATE_TEST_SUITE_P(MusicReader, ReadTable, testing::ValuesIn(readCases), CaseName{});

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
    auto document = tabOf({{"Verse 1-5", "Chorus x2", "", "", "", "P.M.--7"}, {"", "", "", "", "let ring"}});
    (*document)[Tab::cellIndex(1, 0, 3)] = "12";  // a cell of two characters
    (*document)[Tab::cellIndex(1, 0, 4)] = "h";
    const Music::Piece piece = Music::read(*document);
    EXPECT_EQ(describe(piece), (Strings{"5:7@6+130", "0:5@8+128"}));
    std::vector<std::string> words;
    for (const Music::Words& text : piece.words)
        words.push_back(std::to_string(text.step) + " " + std::to_string(text.staff) + ":" +
                        std::to_string(text.string) + ":" + std::to_string(text.column) + " " + text.text);
    EXPECT_EQ(words, (Strings{"0 0:0:0 Verse 1", "0 0:1:0 Chorus x2", "0 0:5:0 P.M.", "68 1:4:0 let ring",
                              "71 1:0:3 12h"}));
}

TEST(MusicReader, MeasuresStepsAndPlaces)
{
    // Lines at columns 0, 4 and 5 of the first staff and 2 of the second.
    auto document = tabOf({{"|5-7||6", "|---||", "|---||", "|---||", "|---||", "|---||"},
                           {"--|3", "--|", "--|", "--|", "--|", "--|"}});
    const Music::Piece piece = Music::read(*document);
    EXPECT_EQ(piece.steps, 65 + 67);
    EXPECT_EQ(piece.measureLines, (std::vector<int>{0, 3, 3, 65 + 2}));
    std::vector<std::pair<int, int>> measures;
    for (const Music::Measure& measure : piece.measures())
        measures.emplace_back(measure.firstStep, measure.steps);
    EXPECT_EQ(measures, (std::vector<std::pair<int, int>>{{0, 3}, {3, 64}, {67, 65}}));
    EXPECT_EQ(piece.stepOf(0, 0), 0);  // a line plays as the column after it
    EXPECT_EQ(piece.stepOf(0, 1), 0);
    EXPECT_EQ(piece.stepOf(0, 6), 3);
    EXPECT_EQ(piece.stepOf(1, 3), 65 + 2);
    EXPECT_EQ(piece.stepOf(2, 0), piece.steps);  // past the last staff
    ASSERT_EQ(piece.places.size(), static_cast<std::size_t>(piece.steps));
    EXPECT_EQ(piece.places[3].column, 6);
    EXPECT_EQ(piece.places[65].staff, 1);
    EXPECT_EQ(piece.places[65].column, 0);
    EXPECT_EQ(piece.lastStaff, 1);
    EXPECT_EQ(describe(piece), (Strings{"0:5@0+2", "0:7@2+1", "0:6@3+64", "0:3@67+65"}));
}

TEST(MusicReader, PitchesFromTuningAndCapo)
{
    auto document = tabOf({{"0", "", "", "", "", "3"}});
    EXPECT_EQ(Music::read(*document).notes[0].pitch, 64);
    EXPECT_EQ(Music::read(*document).notes[1].pitch, 43);
    document->tuning = *Tunings::named("drop d");
    document->tuning.capo = 2;
    document->tempo = 90;
    const Music::Piece piece = Music::read(*document);
    EXPECT_EQ(piece.notes[0].pitch, 66);
    EXPECT_EQ(piece.notes[1].pitch, 38 + 2 + 3);
    EXPECT_EQ(piece.tempo, 90);
    EXPECT_DOUBLE_EQ(piece.secondsPerStep(), 60.0 / 90 / 4);
}

}  // namespace
