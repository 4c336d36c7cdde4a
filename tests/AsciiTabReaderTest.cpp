// Reading the staves of plain-text tabs: the program's own output, tabs as
// people post them, staves wider than the tab, more staves than it holds,
// and texts that hold no staff of six strings.
#include <gtest/gtest.h>

#include <string>

#include "files/AsciiTabReader.h"
#include "files/TabOutput.h"
#include "support/TabFixtures.h"

namespace {

TabDocument documentOf(const AsciiTab& tab)
{
    TabDocument document;
    for (const auto& [index, text] : tab.cells)
        document[index] = text;
    return document;
}

// The six lines of a staff, each line given, with the line end.
std::string staffOf(std::string_view line, std::string_view end = "\n")
{
    std::string text;
    for (int string = 0; string < Tab::Strings; ++string)
        text += std::string(line) + std::string(end);
    return text;
}

// The cells of one string, "-" for an empty cell, without the empty ones at
// its end.
std::string stringCells(const AsciiTab& tab, int staff, int string)
{
    const TabDocument document = documentOf(tab);
    std::string cells;
    for (int column = 0; column < Tab::Columns; ++column) {
        const TabCell& cell = document[Tab::cellIndex(staff, string, column)];
        cells += cell.empty() ? "-" : cell;
    }
    return cells.substr(0, cells.find_last_not_of('-') + 1);
}

TEST(AsciiTabReader, TheOwnOutputReadsBackEveryOneCharacterCell)
{
    TabDocument written;
    // Every printable character, spread over staves, strings and columns,
    // the corners included.
    for (int character = ' '; character <= '~'; ++character) {
        const int i = character - ' ';
        written[Tab::cellIndex(i % 19, i % 6, (i * 7) % 68)] = std::string(1, static_cast<char>(character));
    }
    written[Tab::cellIndex(0, 0, 0)] = "|";
    written[Tab::cellIndex(18, 5, 67)] = " ";
    written[Tab::cellIndex(18, 0, 67)] = "+";
    // A string written full of text is still a string of the staff.
    for (int column = 0; column < Tab::Columns; ++column)
        written[Tab::cellIndex(5, 2, column)] = std::string(1, "Verse one, slowly and softly "[column % 29]);
    written[Tab::cellIndex(9, 3, 20)] = "\xff";  // no character a cell can hold

    const std::string output = "E|--0--|\r\nThe Artist\r\n\r\n\r\n" + TabOutput::writeTab(written, 18);
    const std::optional<AsciiTab> tab = AsciiTabReader::read(output).tab;
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->staves, 19);
    EXPECT_FALSE(tab->cut);

    TabDocument expected = written;
    for (TabCell& cell : expected.cells)
        if (cell == "-")
            cell.clear();  // "-" is the empty cell's mark
    expected[Tab::cellIndex(9, 3, 20)] = "?";
    const TabDocument read = documentOf(*tab);
    for (CellIndex index = 0; index < Tab::Cells; ++index)
        EXPECT_EQ(read[index], expected[index]) << "cell " << index;
}

TEST(AsciiTabReader, TabsAsPeoplePostThem)
{
    for (const char* name : {"posted-pipes.txt", "posted-colon.tab", "posted-wide.txt", "posted-repeats.txt",
                             "posted-palm-mute.txt"}) {
        SCOPED_TRACE(name);
        const std::optional<AsciiTab> tab = AsciiTabReader::read(TabFixtures::bytes(name)).tab;
        ASSERT_TRUE(tab);
        const std::string stem(name, std::string_view(name).find('.'));
        EXPECT_EQ(TabFixtures::asOutput(*tab), TabFixtures::bytes(stem + ".expected"));
        EXPECT_FALSE(tab->cut);
    }
}

TEST(AsciiTabReader, WhatLooksLikeAStringLine)
{
    struct Case {
        const char* line;
        const char* cells;  // of each string; nullptr: no string line
    };
    const Case cases[] = {
        {"e|---0---|", "---0"},
        {"E +---+", ""},
        {"B|-1-", "-1"},
        {"D:--", ""},
        {"---0---", "---0"},
        {"|--0--|", "--0"},
        {"  g |--0--|   ", "--0"},
        {"F#|--2--|", "--2"},
        {"Bb|--2--|", "--2"},
        {"bb|--2--|", "--2"},
        {"b--2--", "--2"},
        {"e ---0---", "---0"},
        {"e|-12-12-12-|", "-12-12-12"},
        {"e||--3--||", "|--3--|"},
        {"e|--5h7p5--5b7r5--7/9\\7~~--x--(5)--|", "--5h7p5--5b7r5--7/9\\7~~--x--(5)"},
        {"e|-- 3 --|", "-- 3 "},  // a blank is a cell's text
        {"e|--\t3--|", "--    3"},  // a tab character reaches the next stop of 8 columns
        {"e|---\xc3\xa9---\xe2\x80\x94---\xff---|", "---?---?---?"},  // one "?" a character, valid UTF-8 or not
        // A closing bar ends the cells when only blanks or text without a
        // dash follow it: a repeat count, a playing note.
        {"e|--0--|  x2", "--0"},
        {"e|--0--|x3", "--0"},
        {"e|--0--|  [2x]", "--0"},
        {"e|--0--|  (let ring)", "--0"},
        {"e|--0--|  let ring", "--0"},
        {"e|--0--|--5--|   repeat 4 times", "--0--|--5"},
        {"e|--0--|--3", "--0--|--3"},  // a dash after the last bar: no closing bar
        {"[Chorus]", nullptr},
        {"Am      G       C", nullptr},
        {"hey there baby", nullptr},
        {"---- Chorus ----", nullptr},
        {"----- Verse -----", nullptr},
        {"Dance with me, darling - tonight", nullptr},
        {"e|", nullptr},
        {"e|0|", nullptr},
        {"| | | | |", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<AsciiTab> tab = AsciiTabReader::read(staffOf(c.line)).tab;
        ASSERT_EQ(tab.has_value(), c.cells != nullptr);
        if (!tab)
            continue;
        for (int string = 0; string < Tab::Strings; ++string)
            EXPECT_EQ(stringCells(*tab, 0, string), c.cells);
    }
}

// Six string lines make a staff when their opening borders stand in one
// column (a two-letter label beside a one-letter one counts as in line), or
// none has one; a line out of line with those around it is passed over.
TEST(AsciiTabReader, StringLinesMakeAStaffWhenTheyLineUp)
{
    const std::string staff = "e|--1--|\nB|--2--|\nG|--3--|\nD|--4--|\nA|--5--|\nE|--6--|\n";
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> highE;  // the high E cells of each staff read; none: no tab
    };
    const Case cases[] = {
        {"a palm-mute line above", "   P.M. - - - -|\n" + staff, {"--1"}},
        {"a rhythm line between two staves", staff + "   e---q---q---|\n" + staff, {"--1", "--1"}},
        {"two-letter labels beside one-letter ones", "D|--0--|\nA|--1--|\nF#|--2--|\nD|--3--|\nA|--4--|\nD|--5--|\n",
         {"--0"}},
        {"one-letter labels padded to the width of a two-letter one",
         "D |--0--|\nA |--1--|\nF#|--2--|\nD |--3--|\nA |--4--|\nD |--5--|\n", {"--0"}},
        {"Eb tuning, every label two letters", "eb|--1--|\nBb|--2--|\nGb|--3--|\nDb|--4--|\nAb|--5--|\nEb|--6--|\n",
         {"--1"}},
        {"one border a column off", "e|--1--|\nB|--2--|\n G|--3--|\nD|--4--|\nA|--5--|\nE|--6--|\n", {}},
        {"one line without a border", "e|--1--|\nB|--2--|\n---3---\nD|--4--|\nA|--5--|\nE|--6--|\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<AsciiTab> tab = AsciiTabReader::read(c.text).tab;
        ASSERT_EQ(tab.has_value(), !c.highE.empty());
        if (!tab)
            continue;
        ASSERT_EQ(tab->staves, static_cast<int>(c.highE.size()));
        for (int read = 0; read < tab->staves; ++read) {
            EXPECT_EQ(stringCells(*tab, read, 0), c.highE[read]);
            EXPECT_EQ(stringCells(*tab, read, 5), c.highE[read] == "--1" ? "--6" : "--5") << "the low E is the last line";
        }
    }
}

TEST(AsciiTabReader, LineEndsAndAByteOrderMarkMakeNoDifference)
{
    std::string unix;
    std::string windows = "\xEF\xBB\xBF";
    for (const char* line : {"e|--1--|", "B|--2--|", "G|--3--|", "D|--4--|", "A|--5--|", "E|--6--|"}) {
        unix += std::string(line) + "\n";
        windows += std::string(line) + "\r\n";
    }
    windows.resize(windows.size() - 2);  // the last line without its line end
    const std::optional<AsciiTab> fromUnix = AsciiTabReader::read(unix).tab;
    const std::optional<AsciiTab> fromWindows = AsciiTabReader::read(windows).tab;
    ASSERT_TRUE(fromUnix && fromWindows);
    EXPECT_EQ(TabFixtures::asOutput(*fromUnix), TabFixtures::asOutput(*fromWindows));
    EXPECT_EQ(stringCells(*fromUnix, 0, 0), "--1");
    EXPECT_EQ(stringCells(*fromUnix, 0, 5), "--6");
}

TEST(AsciiTabReader, AStaffWiderThanTheTabGoesOnOverTheNextStaves)
{
    struct Case {
        const char* name;
        std::string line;
        std::vector<std::string> pieces;  // the cells of each staff read
    };
    const std::string bar(30, '-');
    const Case cases[] = {
        {"no measure line: 68 a staff", "5" + std::string(148, '-') + "7", {"5", "", std::string(13, '-') + "7"}},
        {"after the last measure line within 68 columns", bar + "|" + bar + "|" + bar + "|7",
         {bar + "|" + bar + "|", bar + "|7"}},
        {"a measure line in the first column does not count", "|" + std::string(98, '-') + "9",
         {"|", std::string(31, '-') + "9"}},
        {"a measure line in the 68th column", std::string(67, '-') + "|" + "3", {std::string(67, '-') + "|", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<AsciiTab> tab = AsciiTabReader::read(staffOf("e|" + c.line + "|")).tab;
        ASSERT_TRUE(tab);
        ASSERT_EQ(tab->staves, static_cast<int>(c.pieces.size()));
        for (int staff = 0; staff < tab->staves; ++staff)
            EXPECT_EQ(stringCells(*tab, staff, 3), c.pieces[staff]) << "staff " << staff;
    }

    // A measure line on five strings only is none: the staff is broken at 68.
    const std::string measured = std::string(40, '-') + "|" + std::string(40, '-') + "|7-";
    const std::string text = staffOf("e|" + measured).substr(0, 5 * (measured.size() + 3)) + "E|" +
                             std::string(measured.size(), '-') + "\n";
    const std::optional<AsciiTab> tab = AsciiTabReader::read(text).tab;
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->staves, 2);
    EXPECT_EQ(stringCells(*tab, 1, 0), measured.substr(68, measured.size() - 69));
}

TEST(AsciiTabReader, MoreThanTwentyStavesAreCutToTwenty)
{
    std::string text;
    for (int staff = 0; staff < 21; ++staff)
        text += "Verse " + std::to_string(staff) + "\n" + staffOf("|--" + std::to_string(staff) + "--|");
    const std::optional<AsciiTab> cut = AsciiTabReader::read(text).tab;
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->staves, 20);
    EXPECT_TRUE(cut->cut);
    EXPECT_EQ(stringCells(*cut, 19, 5), "--19");
    EXPECT_EQ(cut->cells.size(), 10u * 6 + 10 * 6 * 2);  // staves 0..9 one digit, 10..19 two

    const std::optional<AsciiTab> twenty = AsciiTabReader::read(text.substr(0, text.find("Verse 20"))).tab;
    ASSERT_TRUE(twenty);
    EXPECT_EQ(twenty->staves, 20);
    EXPECT_FALSE(twenty->cut);

    // Twelve string lines in a row are two staves.
    EXPECT_EQ(AsciiTabReader::read(staffOf("|-1-|") + staffOf("|-2-|")).tab->staves, 2);
}

// A staff of six string lines is all the editor holds; a text with a staff
// of any other count is refused whole, with the count, rather than read as
// six of its strings or with that staff left out.
TEST(AsciiTabReader, StavesOfAnotherStringCountRefuseTheWholeText)
{
    const std::string staff = staffOf("|--1--|");
    const std::string fiveLines = "e|--0--|\nB|--1--|\nG|--0--|\nD|--2--|\nA|--3--|\n";
    struct Case {
        const char* name;
        std::string text;
        int otherStrings;
    };
    const Case cases[] = {
        {"a four-string bass", TabFixtures::bytes("strings-4.txt"), 4},
        {"a five-string bass", TabFixtures::bytes("strings-5.txt"), 5},
        {"a seven-string guitar", TabFixtures::bytes("strings-7.txt"), 7},
        {"an eight-string guitar", TabFixtures::bytes("strings-8.txt"), 8},
        {"a six-string staff before a seven-string one", staff + "\n" + staff + "|--7--|\n", 7},
        {"a seven-string staff before a six-string one", staff + "|--7--|\n\n" + staff, 7},
        {"two seven-string staves with no line between", staff + "|--7--|\n" + staff + "|--7--|\n", 7},
        {"eight lines in a row", staff + "|-2-|\n|-2-|\n", 8},
        {"five lines that text breaks off the sixth", fiveLines + "lyrics in between\nE|-----|\n", 5},
        {"three lines in a row are no staff", staff + "\n|--3--|\n|--3--|\n|--3--|\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AsciiTabReader::Reading reading = AsciiTabReader::read(c.text);
        EXPECT_EQ(reading.otherStrings, c.otherStrings);
        EXPECT_EQ(reading.tab.has_value(), c.otherStrings == 0) << "no staff is read in part";
    }
}

TEST(AsciiTabReader, ATextWithoutAStaffIsNoTab)
{
    for (const std::string& text : {std::string("Song\r\nArtist\r\n\r\n\r\nE +7---+\r\n"), std::string("Am  G  C\n"),
                                     std::string("\x7f" "ELF\0\x01\xff", 7), std::string()}) {
        SCOPED_TRACE(text);
        const AsciiTabReader::Reading reading = AsciiTabReader::read(text);
        EXPECT_FALSE(reading.tab);
        EXPECT_EQ(reading.otherStrings, 0);
    }
}

TEST(AsciiTabReader, LabelsThatNameATuningGiveIt)
{
    struct Case {
        const char* labels;  // top line first
        const char* tuning;  // its name; "" for none
    };
    const Case cases[] = {
        {"eBGDAD", "drop d"},
        {"DAGDAD", "dadgad"},
        {"eBGDAE", ""},        // standard: no tuning of its own
        {"eBGDAF", ""},        // no tuning that has a name
        {"      ", ""},        // no labels
        {"eBGDA ", ""},        // one missing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labels);
        std::string text;
        for (int string = 0; string < Tab::Strings; ++string)
            text += std::string(1, c.labels[string]) + "|--3--|\n";
        const std::optional<AsciiTab> tab = AsciiTabReader::read(text).tab;
        ASSERT_TRUE(tab);
        const std::string expected = c.tuning;
        if (expected.empty())
            EXPECT_TRUE(!tab->tuning || tab->tuning->isStandard());
        else
            EXPECT_EQ(tab->tuning, Tunings::named(expected));
    }
    // Two-letter labels, and the program's own output with them.
    const std::optional<AsciiTab> flats =
        AsciiTabReader::read("eb|-0-|\nBb|-0-|\nGb|-0-|\nDb|-0-|\nAb|-0-|\nEb|-0-|\n").tab;
    ASSERT_TRUE(flats);
    EXPECT_EQ(flats->tuning, Tunings::named("half step down"));
    TabDocument written;
    written[0] = "5";
    for (const char* name : {"half step down", "drop c#", "open g"}) {
        written.tuning = *Tunings::named(name);
        const std::optional<AsciiTab> own = AsciiTabReader::read(TabOutput::writeTab(written, 0)).tab;
        ASSERT_TRUE(own);
        EXPECT_EQ(own->tuning, Tunings::named(name)) << name;
        ASSERT_EQ(own->cells.size(), 1u);
        EXPECT_EQ(own->cells[0].second, "5");
    }
}

}  // namespace
