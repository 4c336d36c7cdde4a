// Backspace, Insert (a column) and "D" (delete a column): at the start,
// middle and end of a staff, in both windows, on a measure line and on a
// full staff, in and out of chord mode; each then undone.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/Fixtures.h"
#include "support/EditChecks.h"

namespace {

using Cells = std::initializer_list<std::pair<CellIndex, std::string>>;

// The same text in all six strings of a staff's column.
std::map<CellIndex, std::string> column(int staff, int column, const std::string& text)
{
    // Inside the body the parameter hides the function's own name, so "column" below is the
    // number.
    std::map<CellIndex, std::string> cells;
    for (int string = 0; string < Tab::Strings; ++string)
        cells[Tab::cellIndex(staff, string, column)] = text;
    return cells;
}

// Takes the map by value, so the caller's stays as it was. A cell named in both gets the text from
// more.
std::map<CellIndex, std::string> with(std::map<CellIndex, std::string> cells, Cells more)
{
    for (const auto& [index, text] : more)
        cells[index] = text;
    return cells;
}

using Place = UndoHistory::Place;

TEST(EditingKeys, EachKeyAndItsUndo)
{
    // cells is the tab before the key and again after the undo; edited is the tab between the two.
    // Cells not listed are meant to be empty. A Place is given as row, column, top staff.
    struct Case {
        const char* name;
        const char* key;
        Place start;
        std::map<CellIndex, std::string> cells;
        std::map<CellIndex, std::string> edited;
        Place after;
        // Row 0 means not given, which works because screen rows start at 1. One case needs it:
        // after Backspace has paged back from top staff 3 to 2, the undo keeps that view, so staff
        // 3 is now in the lower window and its row 2 is row 10.
        Place undone = {0, 0, 0};  // where undo puts the cursor, when not at the start
    };
    const auto cell = Tab::cellIndex;
    // Screen column 30 is cell column 25. Backspace there empties cell 24 and steps left, without
    // pulling the rest along. Insert moves columns 25 to 66 one to the right in all six strings,
    // and D drops column 25 and moves the later ones left; the other staff keeps its cells. Insert
    // is refused if a string has something in column 67, since that would fall off the end.
    const Case cases[] = {
        {"Backspace in the middle of the top window", "<Backspace>", {2, 30, 0},
         {{cell(0, 1, 24), "5"}, {cell(0, 1, 25), "7"}}, {{cell(0, 1, 25), "7"}}, {2, 29, 0}},
        {"Backspace at the end of a staff", "<Backspace>", {2, 72, 0},
         {{cell(0, 1, 66), "5"}, {cell(0, 1, 67), "7"}}, {{cell(0, 1, 67), "7"}}, {2, 71, 0}},
        {"Backspace at the start of the bottom window goes to the end of the top staff", "<Backspace>", {10, 5, 3},
         {{cell(3, 1, 67), "4"}, {cell(4, 1, 0), "2"}}, {{cell(4, 1, 0), "2"}}, {2, 72, 3}},
        {"Backspace at the start of the top window pages back to the staff before", "<Backspace>", {2, 5, 3},
         {{cell(2, 1, 67), "4"}, {cell(3, 1, 67), "6"}}, {{cell(3, 1, 67), "6"}}, {2, 72, 2}, {10, 5, 2}},
        {"Backspace at the very start does nothing", "<Backspace>", {1, 5, 0},
         {{cell(0, 0, 0), "3"}}, {{cell(0, 0, 0), "3"}}, {1, 5, 0}},
        {"Backspace onto a measure line erases the line", "<Backspace>", {12, 31, 0},
         with(column(1, 25, "|"), {{cell(1, 3, 26), "9"}}), {{cell(1, 3, 26), "9"}}, {12, 30, 0}},

        {"Insert at the start of a staff", "<Insert>", {3, 5, 0},
         {{cell(0, 2, 0), "1"}, {cell(0, 2, 1), "2"}, {cell(0, 5, 0), "3"}},
         {{cell(0, 2, 1), "1"}, {cell(0, 2, 2), "2"}, {cell(0, 5, 1), "3"}}, {3, 5, 0}},
        {"Insert in the middle of the bottom window", "<Insert>", {11, 30, 0},
         {{cell(1, 2, 24), "4"}, {cell(1, 2, 25), "5"}, {cell(1, 0, 40), "h"}, {cell(1, 5, 66), "x"}},
         {{cell(1, 2, 24), "4"}, {cell(1, 2, 26), "5"}, {cell(1, 0, 41), "h"}, {cell(1, 5, 67), "x"}}, {11, 30, 0}},
        {"Insert at the end of a staff empties nothing but the last column", "<Insert>", {3, 72, 0},
         {{cell(0, 2, 66), "7"}}, {{cell(0, 2, 66), "7"}}, {3, 72, 0}},
        {"Insert right of a measure line leaves it", "<Insert>", {4, 20, 0}, column(0, 14, "|"), column(0, 14, "|"), {4, 20, 0}},
        {"Insert on a measure line moves it right", "<Insert>", {4, 19, 0}, column(0, 14, "|"), column(0, 15, "|"), {4, 19, 0}},
        {"Insert on a full staff moves nothing", "<Insert>", {4, 20, 0},
         {{cell(0, 4, 67), "9"}, {cell(0, 4, 15), "1"}}, {{cell(0, 4, 67), "9"}, {cell(0, 4, 15), "1"}}, {4, 20, 0}},

        {"D at the start of a staff", "D", {3, 5, 0},
         {{cell(0, 2, 0), "1"}, {cell(0, 2, 1), "2"}, {cell(0, 5, 1), "3"}},
         {{cell(0, 2, 0), "2"}, {cell(0, 5, 0), "3"}}, {3, 5, 0}},
        {"D in the middle of the bottom window", "D", {11, 30, 0},
         {{cell(1, 2, 25), "5"}, {cell(1, 2, 26), "6"}, {cell(1, 0, 67), "h"}, {cell(0, 2, 26), "1"}},
         {{cell(1, 2, 25), "6"}, {cell(1, 0, 66), "h"}, {cell(0, 2, 26), "1"}}, {11, 30, 0}},
        {"D at the end of a staff", "D", {3, 72, 0},
         {{cell(0, 2, 67), "7"}, {cell(0, 2, 66), "6"}}, {{cell(0, 2, 66), "6"}}, {3, 72, 0}},
        {"D on a measure line takes it away", "D", {4, 25, 0},
         with(column(0, 20, "|"), {{cell(0, 0, 21), "3"}}), {{cell(0, 0, 20), "3"}}, {4, 25, 0}},
        {"D on a full staff", "D", {4, 45, 0}, {{cell(0, 4, 67), "9"}}, {{cell(0, 4, 66), "9"}}, {4, 45, 0}},
    };
    // The expected results are the same in both passes: chord mode, which keeps the cursor in
    // place when a note is typed, must not change what these keys do.
    for (const bool chordMode : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (chordMode ? ", chord mode" : ""));
            Harness h("");
            h.state().chordMode = chordMode;
            for (const auto& [index, text] : c.cells)
                h.editor().document[index] = text;
            place(h, {.row = c.start.row, .column = c.start.column, .topStaff = c.start.topStaff});
            // Has to come after the cursor is placed and before the key, so that the answer of
            // screenRedrawn below is about the key alone.
            markScreen(h);

            h.run(c.key);
            expectTab(h, c.edited);
            expectPlace(h, c.after);
            // Of these cases just the Backspace that pages back changes the top staff, so it is
            // the one that may redraw the screen.
            EXPECT_EQ(screenRedrawn(h), c.after.topStaff != c.start.topStaff) << "only the changed cells are drawn";
            expectStavesAsRedrawn(h);

            // Where the key changed nothing, as on a full staff or at the very start, there is
            // nothing to take back, and the undo must leave cells and cursor alone.
            h.run("<wait>u");
            expectTab(h, c.cells);
            expectPlace(h, c.undone.row != 0 ? c.undone : c.start);
            expectStavesAsRedrawn(h);
        }
    }
}

TEST(EditingKeys, AFullStaffIsReportedUntilTheNextKeyWhichActs)
{
    for (const char* next : {"7", "<Right>"}) {
        SCOPED_TRACE(next);
        Harness h("");
        // The filled last column is on string 0 while the cursor is on string 3, cell column 15:
        // one string is enough to block the whole staff.
        place(h, {.row = 4, .column = 20, .cells = {{Tab::cellIndex(0, 0, 67), "9"}}});
        h.run("<Insert>");
        EXPECT_EQ(h.text(23, 1, 14), "Staff is full ");

        h.run(next);
        EXPECT_EQ(h.text(23, 1, 14), std::string(14, ' '));
        // The std::string makes this a comparison of text; two plain char pointers would be
        // compared by address.
        EXPECT_EQ(h.editor().document[Tab::cellIndex(0, 3, 15)], next == std::string("7") ? "7" : "");
        // Both keys move on from column 20, so 21 shows that the key did its own work as well as
        // ending the message.
        EXPECT_EQ(h.state().cursorColumn, 21);
    }
}

}  // namespace
