// The selection ("v") and what is done with it: transposition, copy, cut and
// insert of the copied columns; typing a chord ("k"). Every change is then
// undone.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "editor/Selection.h"
#include "screen/Colour.h"
#include "support/EditChecks.h"
#include "support/Fixtures.h"

namespace {

using Cells = std::map<CellIndex, std::string>;
using Place = UndoHistory::Place;
// The indices are staff, string and column, counted from 0, with string 0 the high E and string 5
// the low one. The screen counts differently: the top window's strings are rows 1 to 6, the bottom
// window's rows 9 to 14, and cell column 0 stands at screen column 5. So cell(0, 2, 10) shows at
// row 3, column 15 while staff 0 is in the top window. The tests give notes in cell columns but
// cursor places in screen columns.
constexpr auto cell = Tab::cellIndex;

// "v", then the selection's end moved `count` columns right.
std::string selectRight(int count)
{
    // The start column belongs to the selection, so a count of 2 from screen column 15 selects
    // three columns, 15 to 17.
    std::string keys = "v";
    for (int i = 0; i < count; ++i)
        keys += "<wait><Right>";
    // The closing wait lets a caller append its next key directly, as in selectRight(1) + "+".
    return keys + "<wait>";
}

// Writes the notes straight into the document instead of typing them, so they are no undo steps
// and the step counts in the tests begin with the tests' own keys.
void setUp(Harness& h, const Cells& cells, const Place& start)
{
    for (const auto& [index, text] : cells)
        h.editor().document[index] = text;
    place(h, {.row = start.row, .column = start.column, .topStaff = start.topStaff});
}

// The screen cells of the staff windows that show in reverse video, as
// "row:column" marks.
std::string reversedCells(const Harness& h)
{
    std::string marks;
    // The scan runs through the rows between the two windows as well, so a cell wrongly reversed
    // there shows up as an extra mark. Marks come out row by row, then column by column, and are
    // compared as one string, so windowColumns has to build its marks in the same order.
    for (int row = Geometry::topWindowRow; row <= Geometry::bottomWindowLastRow; ++row)
        for (int column = 1; column <= TextScreen::Columns; ++column)
            if (h.screen().reverseAt(row, column))
                marks += std::to_string(row) + ":" + std::to_string(column) + " ";
    return marks;
}

// The columns of a window's six rows, as reversedCells gives them.
std::string windowColumns(int windowRow, int first, int last)
{
    // For both windows the top one's marks must be joined before the bottom one's, to match the
    // scan in reversedCells.
    std::string marks;
    for (int string = 0; string < Tab::Strings; ++string)
        for (int column = first; column <= last; ++column)
            marks += std::to_string(windowRow + string) + ":" + std::to_string(column) + " ";
    return marks;
}

// Undoes `steps` changes and expects the tab as it was before them, and
// that one step fewer would not have been enough. With no step, "u" finds
// nothing to undo.
void expectUndoneIn(Harness& h, int steps, const Cells& before)
{
    // Stops one step short: with 3 steps it undoes two, and with 1 it does not run at all.
    for (int i = 1; i < steps; ++i)
        h.run("<wait>u");
    if (steps > 0) {
        // A copy, since the next "u" changes the editor's document in place. If the last undo left
        // the cells equal to this copy, the expected number of steps would be too high.
        const TabDocument beforeLast = h.editor().document;
        h.run("<wait>u");
        EXPECT_FALSE(beforeLast.cells == h.editor().document.cells) << "the last step changed something";
    } else {
        h.run("<wait>u");
    }
    // The cells are compared in the document and then the staves on the screen, so an undo that
    // restores the notes but draws them wrongly fails too.
    expectTab(h, before);
    expectStavesAsRedrawn(h);
}

TEST(Selection, TheSelectedColumnsShowInReverseVideo)
{
    Harness h("");
    setUp(h, {{cell(1, 0, 10), "5"}}, {9, 15, 0});
    // Row 9 is the first string of the bottom window, which shows staff 1 while staff 0 is on top,
    // so the reversed columns must appear in that window alone.
    h.run(selectRight(2));
    EXPECT_EQ(reversedCells(h), windowColumns(Geometry::bottomWindowRow, 15, 17));
    EXPECT_EQ(h.text(23, 1, 50), "[c] Copy  [x] Cut  [+]/[-] Transpose  [Esc] Done  ");
    EXPECT_EQ(h.screen().colourAt(9, 15), Colour::Yellow) << "a note keeps its colour";

    // Three steps left from column 17 end at 14, one past the start. The start column 15 stays
    // selected, so the range turns round to 14 to 15 and does not shrink to nothing.
    h.run("<wait><Left><wait><Left><wait><Left><wait>");
    EXPECT_EQ(reversedCells(h), windowColumns(Geometry::bottomWindowRow, 14, 15)) << "back over the start";

    // "a" widens the selection to all 68 columns of both windows, screen columns 5 to 72.
    h.run("a<wait>");
    EXPECT_EQ(reversedCells(h),
              windowColumns(Geometry::topWindowRow, 5, 72) + windowColumns(Geometry::bottomWindowRow, 5, 72));
    // Transposing draws the changed note again, which must not drop the reverse video: 5 becomes 6
    // and the same cells stay reversed.
    h.run("+<wait>");
    EXPECT_EQ(h.editor().document[cell(1, 0, 10)], "6");
    EXPECT_EQ(reversedCells(h),
              windowColumns(Geometry::topWindowRow, 5, 72) + windowColumns(Geometry::bottomWindowRow, 5, 72));
}

// The arrows, Home and End move the selection's end and the cursor with it, but stop at screen
// columns 5 and 72 and never go on to another staff or row.
TEST(Selection, ItStaysInItsStaff)
{
    struct Case {
        const char* name;
        int start;
        const char* keys;
        int end;
    };
    // The notes at cell columns 15 and 25 stand at screen columns 20 and 30. Home from 40
    // therefore passes the note at 30 and goes to 20, End from 10 goes to 30, and End from 35
    // finds nothing further right and takes the last column.
    const Case cases[] = {
        {"Left at the first column", 5, "<Left>", 5},
        {"Right at the last column", 72, "<Right>", 72},
        {"Home to the first note left of it", 40, "<Home>", 20},
        {"End to the last note right of it", 10, "<End>", 30},
        {"End with no note right of it", 35, "<End>", 72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h("");
        setUp(h, {{cell(0, 2, 15), "5"}, {cell(0, 2, 25), "7"}}, {11, c.start, 0});
        // Puts the cursor on the top window's G string, where the two notes are, before "v" fixes
        // the row of the selection.
        h.state().cursorRow = 3;
        h.run(std::string("v<wait>") + c.keys + "<wait>");
        expectPlace(h, {3, c.end, 0});
        // The end may lie left of the start, as after Home, while windowColumns counts upwards and
        // would give no marks for a reversed range.
        EXPECT_EQ(reversedCells(h), windowColumns(Geometry::topWindowRow, std::min(c.start, c.end),
                                                  std::max(c.start, c.end)));
    }
}

TEST(Selection, EscapeOrVEndItAndAnyOtherKeyActsAfterwards)
{
    struct Case {
        const char* keys;
        Place place;           // where the cursor is then
        const char* stored;    // what the G string's cell at screen column 17 holds then
    };
    // The selection covers screen columns 15 to 17, so the cursor is at 17 when the last key
    // comes. Escape and "v" are used up by ending the selection. The others end it and then do
    // their usual work from column 17: "7" is stored there and moves the cursor to 18, and Page
    // Down scrolls by one staff.
    const Case cases[] = {
        {"<Esc>", {3, 17, 0}, ""},
        {"v", {3, 17, 0}, ""},
        {"7", {3, 18, 0}, "7"},
        {"<Down>", {4, 17, 0}, ""},
        {"<PageDown>", {3, 17, 1}, ""},
        {"<Delete>", {3, 17, 0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Harness h("");
        setUp(h, {{cell(0, 2, 10), "5"}}, {3, 15, 0});
        h.run(selectRight(2) + c.keys + "<wait>");
        EXPECT_FALSE(Selection::isActive(h.editor()));
        EXPECT_EQ(reversedCells(h), "");
        EXPECT_EQ(h.text(23, 1, 50), std::string(50, ' '));
        expectPlace(h, c.place);
        // Delete works on the cell under the cursor, not on the selected columns, so the note at
        // the start of the selection has to survive it.
        EXPECT_EQ(h.editor().document[cell(0, 2, 10)], "5");
        EXPECT_EQ(h.editor().document[cell(0, 2, 12)], c.stored);
        expectStavesAsRedrawn(h);
        // With the selection over, Right starts from the place the ending key left, not from the
        // old start of the selection.
        h.run("<Right><wait>");
        EXPECT_EQ(h.state().cursorColumn, c.place.column + 1) << "the arrows move the cursor again";
    }
}

// An Escape pressed while editing ends no selection begun later, and one
// that ended a selection closes no help page opened after it.
TEST(Selection, EscapeMeansSomethingOnlyToTheSelection)
{
    Harness h("");
    setUp(h, {}, {3, 15, 0});
    // The first Escape comes while nothing is selected. If it were remembered, it would end the
    // selection begun by the "v" after it.
    h.run("<Esc><wait>v<wait><Right><wait>");
    EXPECT_TRUE(Selection::isActive(h.editor()));
    EXPECT_EQ(reversedCells(h), windowColumns(Geometry::topWindowRow, 15, 16));

    h.run("<Esc><wait><F1><wait>");
    EXPECT_FALSE(Selection::isActive(h.editor()));
    EXPECT_NE(h.screen().rowText(1).find("Fretly Help"), std::string::npos) << "the help page stays open";
}

// A press of "+" or "-" moves the selected frets by one semitone or changes nothing at all: one
// fret that cannot move refuses the whole press. A press that changed something is one undo step;
// a refused one, or one that found no fret to move, is none.
TEST(Selection, Transposition)
{
    struct Case {
        const char* name;
        Cells cells;
        Place start;
        std::string keys;
        Cells transposed;     // the tab afterwards; the same when refused
        const char* message;  // the refusal shown, or nothing
        int steps;            // undo steps back to the start
    };
    // Cell columns 10 to 14 are selected and hold 5b7r5 on the high string, a slide into 7 on the
    // next, 12h14 on the third and 7h9 on the fourth.
    const Cells marks = {{cell(0, 0, 10), "5"}, {cell(0, 0, 11), "b"}, {cell(0, 0, 12), "7"}, {cell(0, 0, 13), "r"},
                         {cell(0, 0, 14), "5"}, {cell(0, 1, 10), "/"}, {cell(0, 1, 11), "7"}, {cell(0, 2, 10), "1"},
                         {cell(0, 2, 11), "2"}, {cell(0, 2, 12), "h"}, {cell(0, 2, 13), "1"}, {cell(0, 2, 14), "4"},
                         {cell(0, 3, 11), "7"}, {cell(0, 3, 12), "h"}, {cell(0, 3, 13), "9"}};
    // Digits move and marks stay: 6b8r6, a slide into 8, 13h15 and 8h10. The last 9 becomes 10 and
    // needs a second cell, which column 14 can give since it was empty.
    const Cells marksRaised = {{cell(0, 0, 10), "6"}, {cell(0, 0, 11), "b"}, {cell(0, 0, 12), "8"},
                               {cell(0, 0, 13), "r"}, {cell(0, 0, 14), "6"}, {cell(0, 1, 10), "/"},
                               {cell(0, 1, 11), "8"}, {cell(0, 2, 10), "1"}, {cell(0, 2, 11), "3"},
                               {cell(0, 2, 12), "h"}, {cell(0, 2, 13), "1"}, {cell(0, 2, 14), "5"},
                               {cell(0, 3, 11), "8"}, {cell(0, 3, 12), "h"}, {cell(0, 3, 13), "1"},
                               {cell(0, 3, 14), "0"}};
    // The fret 12 begins in column 9, while the selection starts at column 10 and holds just its
    // second digit. Raising that digit alone would make the fret 13, so the 12 stays and the 5
    // alone becomes 6.
    const Cells outsideLeft = {{cell(0, 2, 9), "1"}, {cell(0, 2, 10), "2"}, {cell(0, 2, 11), "h"}, {cell(0, 2, 12), "5"}};
    // Going from 9 to 10 needs the cell to the right, which must be in the staff, empty and not
    // next to text. With 9 in column 10 and "a" in column 12, column 11 is empty but the new 0
    // would touch the "a". A 7 in column 12 is no obstacle, as 1 0 7 is read as 10 and 7. The
    // refused cases carry a movable note or a second fret elsewhere to show that it stays put as
    // well.
    const Case cases[] = {
        {"up, on two strings, in the bottom window", {{cell(1, 2, 10), "5"}, {cell(1, 4, 11), "7"}}, {11, 15, 0},
         selectRight(1) + "+", {{cell(1, 2, 10), "6"}, {cell(1, 4, 11), "8"}}, nullptr, 1},
        {"down, the selection made leftwards", {{cell(0, 0, 10), "3"}}, {1, 17, 0},
         "v<wait><Left><wait><Left><wait>-", {{cell(0, 0, 10), "2"}}, nullptr, 1},
        {"three presses, three semitones, three steps", {{cell(0, 0, 10), "5"}}, {1, 15, 0}, "v<wait>+<wait>+<wait>+",
         {{cell(0, 0, 10), "8"}}, nullptr, 3},
        {"9 to 10 takes the empty cell after it", {{cell(0, 0, 10), "9"}}, {1, 15, 0}, "v<wait>+",
         {{cell(0, 0, 10), "1"}, {cell(0, 0, 11), "0"}}, nullptr, 1},
        {"9 to 10 refused before a technique mark",
         {{cell(0, 0, 10), "9"}, {cell(0, 0, 11), "h"}, {cell(0, 3, 10), "5"}}, {1, 15, 0}, "v<wait>+",
         {{cell(0, 0, 10), "9"}, {cell(0, 0, 11), "h"}, {cell(0, 3, 10), "5"}}, "No room for a two-digit fret", 0},
        {"9 to 10 refused in the staff's last column", {{cell(0, 0, 67), "9"}}, {1, 72, 0}, "v<wait>+",
         {{cell(0, 0, 67), "9"}}, "No room for a two-digit fret", 0},
        {"9 to 10 right before the next fret: digits are read two at a time",
         {{cell(0, 0, 10), "9"}, {cell(0, 0, 12), "7"}}, {1, 15, 0}, "v<wait>+",
         {{cell(0, 0, 10), "1"}, {cell(0, 0, 11), "0"}, {cell(0, 0, 12), "7"}}, nullptr, 1},
        {"1 2 3 side by side are 12 and 3", {{cell(0, 0, 10), "1"}, {cell(0, 0, 11), "2"}, {cell(0, 0, 12), "3"}},
         {1, 15, 0}, selectRight(2) + "+", {{cell(0, 0, 10), "1"}, {cell(0, 0, 11), "3"}, {cell(0, 0, 12), "4"}},
         nullptr, 1},
        {"text is not transposed", {{cell(0, 0, 10), "x"}, {cell(0, 0, 11), "2"}, {cell(0, 0, 12), "."}}, {1, 15, 0},
         selectRight(2) + "+", {{cell(0, 0, 10), "x"}, {cell(0, 0, 11), "2"}, {cell(0, 0, 12), "."}}, nullptr, 0},
        {"9 to 10 refused where it would join text",
         {{cell(0, 0, 10), "9"}, {cell(0, 0, 12), "a"}, {cell(0, 3, 10), "5"}}, {1, 15, 0}, "v<wait>+",
         {{cell(0, 0, 10), "9"}, {cell(0, 0, 12), "a"}, {cell(0, 3, 10), "5"}}, "No room for a two-digit fret", 0},
        {"10 to 9 empties the second cell", {{cell(0, 0, 10), "1"}, {cell(0, 0, 11), "0"}}, {1, 15, 0}, "v<wait>-",
         {{cell(0, 0, 10), "9"}}, nullptr, 1},
        {"below 0 refuses the whole press", {{cell(0, 0, 10), "0"}, {cell(0, 3, 10), "5"}}, {1, 15, 0}, "v<wait>-",
         {{cell(0, 0, 10), "0"}, {cell(0, 3, 10), "5"}}, "Fret out of range", 0},
        {"above 24 refuses the whole press", {{cell(0, 0, 10), "2"}, {cell(0, 0, 11), "4"}, {cell(0, 3, 10), "5"}},
         {1, 15, 0}, "v<wait>+", {{cell(0, 0, 10), "2"}, {cell(0, 0, 11), "4"}, {cell(0, 3, 10), "5"}},
         "Fret out of range", 0},
        {"bends, releases, slides and hammer-ons move with their frets", marks, {1, 15, 0}, selectRight(4) + "+",
         marksRaised, nullptr, 1},
        {"a fret that begins left of the selection stays", outsideLeft, {3, 15, 0}, selectRight(2) + "+",
         {{cell(0, 2, 9), "1"}, {cell(0, 2, 10), "2"}, {cell(0, 2, 11), "h"}, {cell(0, 2, 12), "6"}}, nullptr, 1},
        {"a takes every staff", {{cell(0, 0, 10), "5"}, {cell(15, 5, 30), "9"}, {cell(19, 2, 0), "0"}}, {1, 15, 0},
         "v<wait>a<wait>+",
         {{cell(0, 0, 10), "6"}, {cell(15, 5, 30), "1"}, {cell(15, 5, 31), "0"}, {cell(19, 2, 0), "1"}}, nullptr, 1},
        {"a refused for one fret anywhere", {{cell(0, 0, 10), "5"}, {cell(19, 2, 0), "0"}}, {1, 15, 0},
         "v<wait>a<wait>-", {{cell(0, 0, 10), "5"}, {cell(19, 2, 0), "0"}}, "Fret out of range", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h("");
        setUp(h, c.cells, c.start);
        h.run(c.keys);
        expectTab(h, c.transposed);
        // A refused press keeps the selection too, so the user can change its range and press
        // again.
        EXPECT_TRUE(Selection::isActive(h.editor())) << "the selection stays";
        if (c.message) {
            EXPECT_EQ(h.text(23, 1, 30), std::string(c.message).append(30 - std::string(c.message).size(), ' '));
            // Right is still a selection key here, so the key help comes back on row 23 and not a
            // blank row.
            h.run("<wait><Right>");
            EXPECT_EQ(h.text(23, 1, 9), "[c] Copy ") << "the message goes at the next key";
        }
        // "u" is pressed with the selection still on and has to reach the undo all the same.
        expectUndoneIn(h, c.steps, c.cells);
    }
}

// Copy and cut take whole columns, all six strings of one staff. Insert pushes what stands right
// of the cursor along by the width of the copy, and cut closes its gap, so notes far from the
// selection move as well.
TEST(Selection, CopyCutAndInsert)
{
    struct Case {
        const char* name;
        Cells cells;
        Place start;
        std::string keys;      // select, then copy or cut
        Place insertAt;        // where the cursor goes then, if "i" follows
        Cells edited;          // the tab afterwards
        int cursorColumn;      // where the cursor ends
        const char* message;   // a refusal shown, or nothing
        int steps;             // undo steps back to the start
    };
    // The "x" in the staff's last column, 67, makes the moves visible: a cut of three columns
    // brings it to 64, and an insert of three in front of it would push it off the staff.
    const Cells riff = {{cell(0, 2, 20), "5"}, {cell(0, 2, 21), "h"}, {cell(0, 2, 22), "7"},
                        {cell(0, 4, 22), "3"}, {cell(0, 3, 23), "9"},  {cell(0, 5, 67), "x"}};
    // Screen rows begin at 1, so row 0 can stand for a case without an insert.
    const Place noInsert = {0, 0, 0};
    // Cut and then insert gives two steps: the "x" goes from 67 to 64 and back to 67, while the
    // riff lands at 40 to 42 and the 9 stays at 20. A copy of three columns at screen column 71 is
    // refused even on an empty stretch, as just 71 and 72 are left. The cursor ends at the left
    // edge of a cut, whichever way it was selected, and stays at the start of an insert.
    const Case cases[] = {
        {"copy, then insert at the start of the bottom staff", riff, {3, 25, 0}, selectRight(2) + "c",
         {11, 5, 0},
         {{cell(0, 2, 20), "5"}, {cell(0, 2, 21), "h"}, {cell(0, 2, 22), "7"}, {cell(0, 4, 22), "3"},
          {cell(0, 3, 23), "9"}, {cell(0, 5, 67), "x"}, {cell(1, 2, 0), "5"}, {cell(1, 2, 1), "h"},
          {cell(1, 2, 2), "7"}, {cell(1, 4, 2), "3"}},
         5, nullptr, 1},
        {"cut in the middle, selected leftwards: the rest moves left", riff, {3, 27, 0},
         "v<wait><Left><wait><Left><wait>x", noInsert, {{cell(0, 3, 20), "9"}, {cell(0, 5, 64), "x"}}, 25, nullptr, 1},
        {"cut, then insert further on", riff, {3, 25, 0}, selectRight(2) + "x",
         {3, 45, 0},
         {{cell(0, 3, 20), "9"}, {cell(0, 5, 67), "x"}, {cell(0, 2, 40), "5"}, {cell(0, 2, 41), "h"},
          {cell(0, 2, 42), "7"}, {cell(0, 4, 42), "3"}},
         45, nullptr, 2},
        {"insert where a note would be pushed off the staff", riff, {3, 25, 0}, selectRight(2) + "c", {3, 10, 0},
         riff, 10, "Staff is full", 0},
        {"insert where the copy itself would not fit", {{cell(0, 2, 20), "5"}, {cell(0, 2, 22), "7"}}, {3, 25, 0},
         selectRight(2) + "c", {3, 71, 0}, {{cell(0, 2, 20), "5"}, {cell(0, 2, 22), "7"}}, 71, "Staff is full", 0},
        {"cut at the end of a staff", {{cell(0, 0, 66), "1"}, {cell(0, 0, 67), "2"}}, {1, 71, 0},
         selectRight(1) + "x", noInsert, {}, 71, nullptr, 1},
        {"nothing copied: i does nothing", riff, {3, 25, 0}, "i", noInsert, riff, 25, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h("");
        setUp(h, c.cells, c.start);
        // Must come before the keys: screenRedrawn further down relies on it to tell a full redraw
        // from single cells being drawn.
        markScreen(h);
        h.run(c.keys);
        EXPECT_FALSE(Selection::isActive(h.editor()));
        if (c.insertAt.row != 0) {
            // The cursor is set directly, so no moving keys come between the copy and its insert.
            h.state().cursorRow = c.insertAt.row;
            h.state().cursorColumn = c.insertAt.column;
            h.run("<wait>i");
        }
        expectTab(h, c.edited);
        EXPECT_EQ(h.state().cursorColumn, c.cursorColumn);
        EXPECT_FALSE(screenRedrawn(h)) << "only the changed cells are drawn";
        expectStavesAsRedrawn(h);
        if (c.message) {
            EXPECT_EQ(h.text(23, 1, 14), std::string(c.message) + " ");
            // The selection ended with the copy, so the row is blank after the message, without
            // the key help seen in the transposition test.
            h.run("<wait><Right>");
            EXPECT_EQ(h.text(23, 1, 14), std::string(14, ' '));
        }
        expectUndoneIn(h, c.steps, c.cells);
    }
}

TEST(Selection, CopyAndCutTakeOneStaff)
{
    for (const char* key : {"c", "x"}) {
        SCOPED_TRACE(key);
        Harness h("");
        const Cells cells = {{cell(0, 0, 10), "5"}};
        setUp(h, cells, {1, 15, 0});
        // After "a" the selection spans more than one staff, so both keys are refused and the
        // selection stays open for another try.
        h.run(std::string("v<wait>a<wait>") + key);
        EXPECT_EQ(h.text(23, 1, 28), "Copy and cut take one staff ");
        EXPECT_TRUE(Selection::isActive(h.editor()));
        expectTab(h, cells);
        // The refused key must not have filled the copy either: with nothing copied, "i" leaves
        // the tab alone.
        h.run("<wait><Esc><wait>i");
        expectTab(h, cells);
    }
}

TEST(Selection, ChordEntry)
{
    struct Case {
        const char* name;
        const char* answer;
        Cells cells;         // the tab afterwards, from an empty one
        int cursorColumn;    // from column 15, cell column 10
        const char* message = nullptr;
    };
    // The answer names the low string first, but strings are numbered from the high one, so
    // "x32010" puts its 3 on string 4 and its last 0 on string 0.
    const auto at = [](int string, int column, const char* text) { return std::pair{cell(0, string, column), text}; };
    // An answer without separators must have exactly six characters, one for a string. With blanks
    // or dashes it must have six items, which allows two-digit frets up to 24. The two-column
    // chords are refused here because of the "h" in the next column, not because of their form.
    const Case cases[] = {
        {"six characters", "x32010", {at(4, 10, "3"), at(3, 10, "2"), at(2, 10, "0"), at(1, 10, "1"), at(0, 10, "0")}, 16},
        {"six characters, two strings not played", "xx0232",
         {at(3, 10, "0"), at(2, 10, "2"), at(1, 10, "3"), at(0, 10, "2")}, 16},
        {"a dash for a string not played", "-02210",
         {at(4, 10, "0"), at(3, 10, "2"), at(2, 10, "2"), at(1, 10, "1"), at(0, 10, "0")}, 16},
        {"items by blanks; two columns, the next one taken", "8 10 10 9 8 8", {}, 15,
         "No room for a two-digit fret"},
        {"items by dashes", "x-x-12-14-12-x", {}, 15, "No room for a two-digit fret"},
        {"items by blanks, a lone dash not played", "- 3 2 0 1 0",
         {at(4, 10, "3"), at(3, 10, "2"), at(2, 10, "0"), at(1, 10, "1"), at(0, 10, "0")}, 16},
        {"five characters", "x3201", {}, 15, "Enter six frets, low E first"},
        {"seven characters", "x320100", {}, 15, "Enter six frets, low E first"},
        {"letters", "abcdef", {}, 15, "Enter six frets, low E first"},
        {"five items", "8 10 10 9 8", {}, 15, "Enter six frets, low E first"},
        {"a fret past 24", "25 0 0 0 0 0", {}, 15, "Enter six frets, low E first"},
        {"two dashes in a row", "x--12-14-12-x", {}, 15, "Enter six frets, low E first"},
        {"no answer", "", {}, 15},
    };
    for (const bool chordMode : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (chordMode ? ", chord mode" : ""));
            Harness h("");
            h.state().chordMode = chordMode;
            // A one-column chord writes its column whole: what stood there
            // goes. A two-column one finds the next column taken.
            const Cells before = {{cell(0, 5, 10), "7"}, {cell(0, 0, 11), "h"}, {cell(0, 0, 12), "5"}};
            setUp(h, before, {3, 15, 0});
            markScreen(h);
            h.run(std::string("k<wait>") + c.answer + "<Enter>");
            // The 7 on the low string is in the chord's own column and goes, even where the answer
            // leaves that string out. The "h" and the 5 lie to the right of it and stay.
            Cells expected = c.cells;
            if (c.message || c.cells.empty())
                expected = before;
            else if (c.cursorColumn == 16)
                expected.insert({cell(0, 0, 11), "h"});
            // Changes nothing where expected is already the old tab, since insert leaves an
            // existing key as it is.
            expected.insert({cell(0, 0, 12), "5"});
            expectTab(h, expected);
            // Chord mode keeps the cursor on the chord's column; otherwise it moves past the
            // chord, here by one column.
            EXPECT_EQ(h.state().cursorColumn, chordMode ? 15 : c.cursorColumn);
            EXPECT_FALSE(screenRedrawn(h));
            expectStavesAsRedrawn(h);
            if (c.message) {
                // Both refusals are 28 characters long, so two blanks fill the 30 that are read.
                EXPECT_EQ(h.text(23, 1, 30), std::string(c.message) + "  ");
                h.run("<wait>7");
                EXPECT_EQ(h.text(23, 1, 30), std::string(30, ' '));
                EXPECT_EQ(h.editor().document[cell(0, 2, 10)], "7") << "the next key acts";
                // Takes the 7 back, so that the undo check below starts from the old tab with no
                // step left.
                h.run("<wait>u");
            }
            expectUndoneIn(h, c.message || c.cells.empty() ? 0 : 1, before);
        }
    }
}

// A chord with a two-digit fret takes the next column where it holds
// nothing or the second digits of the chord it replaces, never a note of
// another string; a chord clears both columns of every two-digit fret it
// writes over.
TEST(Selection, AChordTakesOnlyWhatItReplacesAndLeavesNoStrayDigit)
{
    const auto at = [](int string, int column, const char* text) { return std::pair{cell(0, string, column), text}; };
    // The answer 8 10 10 9 8 8. Its two tens put a 0 in column 11, and these are the second digits
    // a later chord may write over or must clear.
    const Cells barre = {at(5, 10, "8"), at(4, 10, "1"), at(4, 11, "0"), at(3, 10, "1"), at(3, 11, "0"),
                         at(2, 10, "9"), at(1, 10, "8"), at(0, 10, "8")};
    const Cells higher = {at(3, 10, "1"), at(3, 11, "2"), at(2, 10, "1"), at(2, 11, "4"), at(1, 10, "1"),
                          at(1, 11, "2"), at(0, 12, "5")};
    const Cells cMajor = {at(4, 10, "3"), at(3, 10, "2"), at(2, 10, "0"), at(1, 10, "1"), at(0, 10, "0")};
    struct Case {
        const char* name;
        Cells before;
        const char* answer;
        Cells after;  // the same: refused
        int cursorColumn = 17;
    };
    // Column 11 decides the two-column chords. Over the barre it holds only second digits of the
    // frets being replaced, so 12 14 12 fits. A mark or a fret that begins there refuses the
    // chord, even on a string the chord plays itself. In the last case the chord writes over the 2
    // of a 12 begun in column 9, so the 1 must go too, while the separate 7 in column 8 stays.
    const Case cases[] = {
        {"into empty columns, beside a note further on", {at(0, 12, "5")}, "8 10 10 9 8 8",
         [&] {
             Cells cells = barre;
             cells.insert(at(0, 12, "5"));
             return cells;
         }()},
        {"over the barre it replaces", [&] {
             Cells cells = barre;
             cells.insert(at(0, 12, "5"));
             return cells;
         }(),
         "x-x-12-14-12-x", higher},
        {"refused: a technique of another string", {at(0, 11, "h"), at(0, 12, "5")}, "8 10 10 9 8 8",
         {at(0, 11, "h"), at(0, 12, "5")}},
        {"refused: a fret of another string", {at(4, 11, "7")}, "x-x-12-14-12-x", {at(4, 11, "7")}},
        {"refused: a fret beginning there on its own string", {at(3, 11, "3")}, "x-x-12-14-12-x", {at(3, 11, "3")}},
        {"one column over the barre: its second column goes", barre, "x32010", cMajor, 16},
        {"on the second digit of a fret: its first goes", {at(2, 9, "1"), at(2, 10, "2"), at(1, 8, "7")}, "x32010",
         [&] {
             Cells cells = cMajor;
             cells.insert(at(1, 8, "7"));
             return cells;
         }(),
         16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h("");
        setUp(h, c.before, {3, 15, 0});
        h.run(std::string("k<wait>") + c.answer + "<Enter>");
        expectTab(h, c.after);
        // This works as long as no accepted case leaves the tab as it was; such a case would be
        // taken for a refusal.
        const bool refused = c.after == c.before;
        EXPECT_EQ(h.text(23, 1, 29), refused ? "No room for a two-digit fret " : std::string(29, ' '));
        EXPECT_EQ(h.state().cursorColumn, refused ? 15 : c.cursorColumn);
        expectStavesAsRedrawn(h);
    }
}

TEST(Selection, ATwoColumnChordNeedsTwoColumns)
{
    Harness h("");
    // Screen column 72 is the last of the staff, so the second digits have no column to go to,
    // though the tab is empty.
    setUp(h, {}, {3, 72, 0});
    h.run("k<wait>8 10 10 9 8 8<Enter>");
    EXPECT_EQ(h.text(23, 1, 29), "No room for a two-digit fret ");
    expectTab(h, {});
    h.run("<wait>k<wait>x32010<Enter>");
    EXPECT_EQ(h.editor().document[cell(0, 4, 67)], "3") << "a one-column chord fits";
}

}  // namespace
