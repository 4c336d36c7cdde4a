// The write-chord dialogue: the column under the cursor stored under the
// name typed on the prompt row.
#include <array>

#include <gtest/gtest.h>

#include "chords/ChordDatabase.h"
#include "chords/ChordMaker.h"
#include "chords/ChordShape.h"
#include "support/CurrentFolder.h"
#include "support/Fixtures.h"

namespace {

const std::string library = "1,\"C\",\"  3 2 0 1 0 \"\r\n";
// Low E empty, then 0 2 2 1 0 from the A string to the high E string.
const ColumnCells aMinor = {"", "0", "2", "2", "1", "0"};

// Puts the cells in the cursor column (the first of staff 1) and types the
// keys into the dialogue for it.
void typeName(Harness& h, const ColumnCells& cells, std::string_view keys)
{
    for (int i = 0; i < Tab::Strings; ++i)
        h.editor().document[Tab::cellIndex(0, Tab::Strings - 1 - i, 0)] = cells[static_cast<std::size_t>(i)];
    h.terminal().add(keys);
    ChordDatabase::writeChordFromTab(h.editor(), cells);
}

TEST(ChordWriting, TheNameTypedIsStoredWithTheColumn)
{
    struct Case {
        const char* name;
        ColumnCells cells;
        const char* keys;
        const char* record;  // added after the library's own; none: nothing written
    };
    const Case cases[] = {
        {"seven characters are cut to five", aMinor, "Aminor7<Enter>", R"("Amino","  0 2 2 1 0 ")"},
        {"five characters are kept", aMinor, "Amadd<Enter>", R"("Amadd","  0 2 2 1 0 ")"},
        {"a double quote becomes an apostrophe", {"", "3", "\"", "0", "1", "0"}, "C\"x<Enter>",
         R"("C'x","  3 ' 0 1 0 ")"},
        {"a cell of two characters gives its first", {"x/", "", "", "", "", "3"}, "Odd<Enter>",
         R"("Odd","x         3 ")"},
        {"blanks around the name go", aMinor, "  Am  <Enter>", R"("Am","  0 2 2 1 0 ")"},
        {"an empty name writes nothing", aMinor, "<Enter>", nullptr},
        {"blanks alone are an empty name", aMinor, "   <Enter>", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurrentFolder folder{{"chrdbs.dat", library}};
        Harness h("");
        typeName(h, c.cells, c.keys);
        if (c.record) {
            EXPECT_EQ(folder.read("chrdbs.dat"), "2," + library.substr(2) + c.record + "\r\n");
            EXPECT_EQ(folder.read("chrdbs.old"), library);
        } else {
            EXPECT_EQ(folder.read("chrdbs.dat"), library);
            EXPECT_FALSE(folder.read("chrdbs.old"));
        }
        EXPECT_FALSE(folder.read("chrdbs.new"));
    }
}

TEST(ChordWriting, ThePromptRowWhileTheNameIsTyped)
{
    CurrentFolder folder{{"chrdbs.dat", library}};
    Harness h("");
    EXPECT_THROW(typeName(h, aMinor, "Am"), ScriptDone);
    EXPECT_EQ(h.text(23, 1, 80),
              " Chord = 'x02210'    Enter name for chord:? Am                [Length < 6]      ");
}

TEST(ChordWriting, AnEmptyLibraryTakesTheFirstChord)
{
    CurrentFolder folder{{"chrdbs.dat", "0,"}};
    Harness h("");
    typeName(h, aMinor, "Am<Enter>");
    EXPECT_EQ(folder.read("chrdbs.dat"), "1,\"Am\",\"  0 2 2 1 0 \"\r\n");
}

TEST(ChordWriting, AStoredColumnInsertedAgainGivesTheSameCells)
{
    for (const ColumnCells& cells : {aMinor, ColumnCells{"3", "2", "0", "0", "0", "3"},
                                     ColumnCells{"", "", "", "", "", ""}, ColumnCells{"x", "h", "|", "7", "b", "~"}}) {
        Harness h("");
        ChordMaker::insertChord(h.editor(), {"", ChordShape::fromColumn(cells)});
        for (int i = 0; i < Tab::Strings; ++i)
            EXPECT_EQ(h.editor().document[Tab::cellIndex(0, Tab::Strings - 1 - i, 0)], cells[static_cast<std::size_t>(i)]);
    }
}

// [Add] in the Chord Maker, the column confirmed, the name typed: the "C"
// command as the user runs it.
TEST(ChordWriting, AddStoresTheColumnUnderTheCursor)
{
    struct Case {
        const char* name;
        const char* keys;  // after [Add] was chosen
        bool stored;
    };
    const Case cases[] = {
        {"accepted and named", "y<wait>Am<Enter>", true},
        {"any key but n accepts", "<Enter><wait>Am<Enter>", true},
        {"n turns it down", "n", false},
        {"Escape turns it down", "<Esc>", false},
        {"no name stores nothing", "y<wait><Enter>", false},
        {"Escape cancels the name", "y<wait>Am<Esc><wait><Enter>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurrentFolder folder{{"chrdbs.dat", library}};
        Harness h("");
        place(h, {.row = 10, .column = 30, .topStaff = 2,
                  .cells = {{Tab::cellIndex(3, 4, 25), "0"}, {Tab::cellIndex(3, 3, 25), "2"},
                            {Tab::cellIndex(3, 2, 25), "2"}, {Tab::cellIndex(3, 1, 25), "1"},
                            {Tab::cellIndex(3, 0, 25), "0"}}});
        h.run(std::string("C<wait><Up><wait><Enter><wait>") + c.keys);
        EXPECT_EQ(folder.read("chrdbs.dat"), c.stored ? "2," + library.substr(2) + "\"Am\",\"  0 2 2 1 0 \"\r\n" : library);
        EXPECT_EQ(h.text(23, 1, 80), std::string(80, ' '));
        EXPECT_EQ(h.state().cursorColumn, 30);
        h.run("<wait><Down>");
        EXPECT_EQ(h.state().cursorRow, 11) << "the arrows move the cursor again";
    }
}

// In another tuning [Add] stores the shape that sounds the same in standard
// tuning and says so until the next key; a column standard tuning cannot
// play is refused before the name is asked.
TEST(ChordWriting, AddInAnotherTuningStoresTheShapeOfStandardTuning)
{
    struct Case {
        const char* tuning;
        std::array<const char*, Tab::Strings> cells;  // low string first
        const char* record;                           // nothing: refused
        const char* message;
    };
    const Case cases[] = {
        {"drop d", {"2", "2", "2", "", "", ""}, R"("E5","0 2 2       ")", "E5 stored as 022xxx in standard tuning"},
        {"drop d capo 2", {"0", "0", "0", "", "", ""}, nullptr, "Standard tuning would need a fret below 0"},
        {"open e", {"", "9", "", "", "", ""}, nullptr, "Standard tuning would need a fret above 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tuning) + ": " + c.message);
        CurrentFolder folder{{"chrdbs.dat", library}};
        Harness h("");
        h.editor().document.tuning = *Tunings::parse(c.tuning);
        place(h, {.column = 30});
        for (int i = 0; i < Tab::Strings; ++i)
            h.editor().document[Tab::cellIndex(0, Tab::Strings - 1 - i, 25)] = c.cells[static_cast<std::size_t>(i)];
        h.run(std::string("C<wait><Up><wait><Enter><wait>y<wait>") + (c.record ? "E5<Enter>" : ""));
        const std::string message = c.message;
        EXPECT_EQ(h.text(23, 1, 80), message + std::string(80 - message.size(), ' '));
        EXPECT_EQ(folder.read("chrdbs.dat"), c.record ? "2," + library.substr(2) + c.record + "\r\n" : library);
        h.run("<wait>7");
        EXPECT_EQ(h.text(23, 1, 80), std::string(80, ' '));
    }
    // Once the name is typed the tab's own column was shown, all six strings.
    CurrentFolder folder{{"chrdbs.dat", library}};
    Harness h("");
    h.editor().document.tuning = *Tunings::named("drop d");
    EXPECT_THROW(typeName(h, {"2", "2", "2", "", "", ""}, "E5"), ScriptDone);
    EXPECT_EQ(h.text(23, 1, 20), " Chord = '222xxx'   ");
}

// A column that no shape can hold is refused after the area question: row
// 23 says why until the next key, which does nothing more, and the library
// stays as it was.
TEST(ChordWriting, ColumnsNoShapeHoldsAreRefused)
{
    // The cells of staff 1 from string 0 (high E) to 5 (low E), a string a
    // text, from the column before the cursor's to the one after it.
    struct Case {
        const char* name;
        std::array<const char*, Tab::Strings> strings;
        std::string_view message;  // empty: stored
    };
    const std::string_view aboveNine = "Chord shapes hold frets 0 to 9";
    const std::string_view noNotes = "No notes in this column";
    const Case cases[] = {
        {"the barre 8-10-10-9-8-8, its tens over two columns", {"-8-", "-8-", "-9-", "-10", "-10", "-8-"}, aboveNine},
        {"the same from the column of the units", {"8--", "8--", "9--", "10-", "10-", "8--"}, aboveNine},
        {"a cell of two characters is no fret", {"---", "-1-", "---", "-12", "---", "---"}, ""},
        {"the second digit of three in a row", {"---", "---", "---", "123", "---", "---"}, aboveNine},
        {"an empty column", {"3--", "---", "---", "---", "---", "--5"}, noNotes},
        {"a measure line and mutes", {"-|-", "-|-", "-x-", "-x-", "-|-", "-|-"}, noNotes},
        {"frets beside each other on different strings", {"-0-", "--1", "-0-", "--2", "-3-", "---"}, ""},
        {"a technique letter between two frets", {"-5h", "---", "---", "---", "---", "---"}, ""},
    };
    const std::string keys = "C<wait><Up><wait><Enter><wait>y<wait>";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurrentFolder folder{{"chrdbs.dat", library}};
        const auto run = [&](Harness& h, const std::string& script) {
            place(h, {.column = 30});
            for (int string = 0; string < Tab::Strings; ++string)
                for (int i = 0; i < 3; ++i)
                    if (const char shown = c.strings[string][i]; shown != '-')
                        h.editor().document[Tab::cellIndex(0, string, 24 + i)] = std::string(1, shown);
            if (c.name == std::string_view("a cell of two characters is no fret"))
                h.editor().document[Tab::cellIndex(0, 3, 25)] = "12";
            h.run(script);
        };
        Harness asked("");
        run(asked, keys);
        if (c.message.empty()) {
            EXPECT_EQ(asked.text(23, 22, 21), "Enter name for chord:");
            continue;
        }
        EXPECT_EQ(asked.text(23, 1, 80), std::string(c.message) + std::string(80 - c.message.size(), ' '));
        EXPECT_EQ(folder.read("chrdbs.dat"), library);
        EXPECT_FALSE(folder.read("chrdbs.old"));

        Harness dismissed("");
        run(dismissed, keys + "7");
        EXPECT_EQ(dismissed.text(23, 1, 80), std::string(80, ' '));
        EXPECT_EQ(dismissed.editor().document[Tab::cellIndex(0, 0, 25)], asked.editor().document[Tab::cellIndex(0, 0, 25)])
            << "the key only ended the message";
        EXPECT_EQ(folder.read("chrdbs.dat"), library);
    }
}

}  // namespace
