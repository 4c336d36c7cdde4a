// The main screen's commands: typing notes, freestyle text, measure lines, chord mode,
// quit and erase all.
#include <gtest/gtest.h>

#include "screen/Colour.h"
#include "support/Fixtures.h"
#include "support/Golden.h"

namespace {

// Keys typed into an empty tab and what they must leave behind. Only the cells listed are
// compared, so a row lists an empty cell where a stray character would matter.
struct Expected {
    const char* name;
    const char* keys;
    std::initializer_list<std::pair<CellIndex, std::string>> cells;
    // Counted on the screen, where cell column 0 is column 5: five characters typed from the start
    // end at 10, and the last cell column, 67, is at 72.
    int column;  // cursor column afterwards
};

// The harness runs the keys as it is built, so the checks see the finished result.
void expectTyping(const Expected& c)
{
    SCOPED_TRACE(c.name);
    Harness h(c.keys);
    for (const auto& [index, text] : c.cells)
        EXPECT_EQ(h.editor().document[index], text) << "cell " << index;
    EXPECT_EQ(h.state().cursorColumn, c.column);
}

TEST(Commands, Typing)
{
    // In the first row 7 goes into cell 67, the cursor cannot move on, and 8 overwrites it. In "c7
    // " chord mode holds the cursor on the 7, so the space empties that cell before it moves to
    // column 6.
    const Expected cases[] = {
        {"a digit at the last column stays there; a second replaces it", "<End><wait>78",
         {{67, "8"}, {66, ""}}, 72},
        {"chord mode keeps the cursor", "c12", {{0, "2"}, {1, ""}}, 5},
        {"a phrase takes a column a character", "4h6p4", {{0, "4"}, {1, "h"}, {2, "6"}, {3, "p"}, {4, "4"}}, 10},
        {"every technique character is a note", "/\\~brhpxt", {{0, "/"}, {1, "\\"}, {8, "t"}}, 14},
        {"space moves on even in chord mode", "c7 ", {{0, ""}}, 6},
        {"keys that are no command do nothing", "zZ&<F3><S-Up>7", {{0, "7"}}, 6},
        {"upper case letters are other commands", "H7", {{0, "7"}}, 6},
    };
    for (const Expected& c : cases)
        expectTyping(c);
}

TEST(Commands, Freestyle)
{
    // The first "a" starts the text and is not stored itself. In "cazq" chord mode comes first, so
    // z and then q land in cell 0 and q remains.
    const Expected cases[] = {
        {"a blank and a dash are stored as typed", "a -x<Enter>", {{0, " "}, {1, "-"}, {2, "x"}}, 8},
        {"Enter ends it and the next key is a command again", "ab<Enter>7", {{0, "b"}, {1, "7"}}, 7},
        {"chord mode writes every character into one cell", "cazq<Enter>", {{0, "q"}, {1, ""}}, 5},
        {"named keys and control characters store nothing", "a<F3><S-Up><C-a><Tab>z<Enter>",
         {{0, "z"}, {1, ""}}, 6},
    };
    for (const Expected& c : cases)
        expectTyping(c);
}

TEST(Commands, FreestylePromptWhileTyping)
{
    // The keys run out before Enter, which leaves the text entry open with its prompt showing.
    Harness h("ab");
    EXPECT_EQ(h.text(23, 1, 43), "Type characters .... [Enter] when finished ");
    EXPECT_EQ(h.text(1, 5, 1), "b");
    EXPECT_EQ(h.screen().colourAt(1, 5), Colour::Yellow);

    h.run("<Enter>");
    EXPECT_EQ(h.text(23, 1, 43), std::string(43, ' '));
}

TEST(Commands, MeasureLineGoesIntoTheStaffUnderTheCursor)
{
    struct Case {
        const char* name;
        Placement start;
        int staff, firstRow;
    };
    // With staff 2 on top, rows 1 to 6 show staff 2 and rows 9 to 14 staff 3. Screen column 30 is
    // cell column 25. The 7 in the first case lies in the line's way and must be replaced.
    const Case cases[] = {
        {"top window", {.row = 3, .column = 30, .topStaff = 2, .cells = {{Tab::cellIndex(2, 0, 25), "7"}}}, 2, 1},
        {"bottom window", {.row = 12, .column = 30, .topStaff = 2}, 3, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h("");
        place(h, c.start);
        h.run("c|");  // chord mode does not matter: the cursor never moves
        for (int string = 0; string < Tab::Strings; ++string) {
            EXPECT_EQ(h.editor().document[Tab::cellIndex(c.staff, string, 25)], "|");
            // The cursor's own row is checked in the document only, not on the screen.
            if (c.firstRow + string != c.start.row) {
                EXPECT_EQ(h.text(c.firstRow + string, 30, 1), "|");
                EXPECT_EQ(h.screen().colourAt(c.firstRow + string, 30), Colour::BrightWhite);
            }
        }
        EXPECT_EQ(h.state().cursorColumn, 30);

        // Paging the staves draws the line again from the cells.
        h.run(c.staff == 2 ? "<PageUp>" : "<PageDown>");
        // Paging by one staff moves the staff to the other window: from the top one to row 9, from
        // the bottom one to row 1.
        const int firstRow = c.firstRow == 1 ? 9 : 1;
        for (int string = 0; string < Tab::Strings; ++string)
            EXPECT_EQ(h.text(firstRow + string, 30, 1), "|") << "after paging, string " << string;
    }
}

TEST(Commands, ChordModeSwitchesItsMark)
{
    Harness on("c");
    EXPECT_TRUE(on.state().chordMode);
    EXPECT_EQ(on.text(1, 79, 1), "C");
    EXPECT_EQ(on.screen().colourAt(1, 79), Colour::Brown);

    Harness off("cc");
    EXPECT_FALSE(off.state().chordMode);
    EXPECT_EQ(off.text(1, 79, 1), " ");
}

TEST(Commands, QuitAndEraseAllAsk)
{
    struct Case {
        const char* keys;
        bool quit;
        bool erased;
    };
    // The 7 gives each case something to lose. Enter counts as yes. A z is no answer at all: "zy"
    // still accepts and "zn" still declines.
    const Case cases[] = {
        {"7q<wait>y", true, false},  {"7q<wait><Enter>", true, false}, {"7q<wait>n", false, false},
        {"7q<wait>zy", true, false}, {"7e<wait>y", false, true},       {"7e<wait><Enter>", false, true},
        {"7e<wait>n", false, false}, {"7e<wait>zn", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Harness h(c.keys);
        EXPECT_EQ(h.quit(), c.quit);
        if (c.quit) {
            EXPECT_EQ(h.text(1, 1, 80), std::string(80, ' '));  // the screen was cleared
            // After quitting there is no prompt row or cursor left to check.
            continue;
        }
        EXPECT_EQ(h.editor().document[0], c.erased ? "" : "7");
        // Erasing puts the cursor back at column 5; declining leaves it at 6, where typing the 7
        // had moved it.
        EXPECT_EQ(h.state().cursorColumn, c.erased ? 5 : 6);
        EXPECT_EQ(h.text(23, 1, 30), std::string(30, ' '));
    }
}

TEST(Commands, QuestionWaitsForAnAnswer)
{
    // A key typed ahead of the question, with the command, answers nothing.
    for (const char* keys : {"7q", "7qy", "7q<Enter>"}) {
        SCOPED_TRACE(keys);
        // Without a <wait> the y or Enter arrives before the question is shown and is dropped, so
        // a quick typist cannot lose a tab unasked.
        Harness typedAhead(keys);
        EXPECT_EQ(typedAhead.text(23, 1, 24), "Lose all changes? (y/n) ");
        EXPECT_FALSE(typedAhead.quit());
    }
    Harness h("7q");
    EXPECT_EQ(h.text(23, 1, 24), "Lose all changes? (y/n) ");
    EXPECT_FALSE(h.quit());
}

TEST(Commands, EraseAllRestartsWithEveryStartValue)
{
    Harness h("");
    // Position, staff, cell and the settings below all differ from their start values, so one that
    // is not reset shows up.
    place(h, {.row = 12, .column = 40, .topStaff = 7, .cells = {{Tab::cellIndex(8, 3, 35), "5"}}});
    h.state().chordMode = true;
    h.state().solverTolerance = 1;
    h.state().currentFileName = "song.tab";
    h.run("e<wait>y");
    EXPECT_EQ(h.editor().document[Tab::cellIndex(8, 3, 35)], "");
    EXPECT_EQ(h.state().cursorRow, 1);
    EXPECT_EQ(h.state().cursorColumn, 5);
    EXPECT_EQ(h.state().topStaff, 0);
    EXPECT_FALSE(h.state().chordMode);
    EXPECT_EQ(h.state().solverTolerance, 3);
    // Compares the whole screen with the stored start screen, which catches leftovers the single
    // checks do not look at.
    Golden::expectScreen(h.screen(), "start");
}

}  // namespace
