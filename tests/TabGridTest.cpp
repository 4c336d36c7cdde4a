// The cell store, the cell under the cursor, drawing a cell and erasing.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/CellIndex.h"
#include "editor/Drawing.h"
#include "editor/TabEditing.h"
#include "screen/Colour.h"
#include "support/Fixtures.h"

namespace {

TEST(TabGrid, CellUnderTheCursor)
{
    struct Case {
        int row, column, topStaff;
        CellIndex index;
        int staff, string, cellColumn;
    };
    // A cell index is staff * 408 + string * 68 + column, where 408 is 6 strings of 68 cells. The
    // top window's strings are on rows 1 to 6, the bottom one's on rows 9 to 14, and cell column 0
    // is at screen column 5. So row 14, column 72 with top staff 18 is staff 19, string 5, cell
    // column 67.
    const Case cases[] = {
        {1, 5, 0, 0, 0, 0, 0},
        {9, 5, 3, 4 * 408, 4, 0, 0},
        {14, 72, 18, 19 * 408 + 5 * 68 + 67, 19, 5, 67},
        {6, 40, 2, 2 * 408 + 5 * 68 + 35, 2, 5, 35},
    };
    for (const Case& c : cases) {
        EditorState state;
        state.cursorRow = c.row;
        state.cursorColumn = c.column;
        state.topStaff = c.topStaff;
        // The bottom window shows the staff after the top one, which is why row 9 with top staff 3
        // gives staff 4.
        state.bottomStaff = c.topStaff + 1;
        const CursorCell cell = cellIndexAtCursor(state);
        EXPECT_EQ(cell.index, c.index) << "row " << c.row << " column " << c.column;
        EXPECT_EQ(cell.staff, c.staff);
        EXPECT_EQ(cell.string, c.string);
        EXPECT_EQ(cell.column, c.cellColumn);
    }
}

TEST(TabGrid, DrawCellWritesNotesYellowDashesWhiteAndEmptyCellsNothing)
{
    Harness h("");
    place(h, {.row = 9, .topStaff = 2});
    Editor& e = h.editor();
    // Staff 3 is in the bottom window, so string 1, column 10 is drawn at row 9 + 1, column 5 +
    // 10, the 10 and 15 checked below.
    e.document[Tab::cellIndex(3, 1, 10)] = "7";   // bottom window
    e.document[Tab::cellIndex(2, 4, 0)] = "-";    // top window
    e.screen.moveTo(12, 20);
    // Row 12, column 20 is where string 3, column 15 of staff 3 belongs; the mark would be lost if
    // drawing an empty cell wrote even a blank.
    e.screen.write("?");  // stands where an empty cell is drawn
    drawCell(e, Tab::cellIndex(3, 1, 10));
    drawCell(e, Tab::cellIndex(2, 4, 0));
    drawCell(e, Tab::cellIndex(3, 3, 15));

    EXPECT_EQ(h.text(10, 15, 1), "7");
    EXPECT_EQ(e.screen.colourAt(10, 15), Colour::Yellow);
    EXPECT_EQ(e.screen.colourAt(5, 5), Colour::BrightWhite);
    EXPECT_EQ(h.text(12, 20, 1), "?");
    // The current colour is checked too, since a yellow left over from the note would tint
    // whatever is written next.
    EXPECT_EQ(e.screen.colour(), Colour::BrightWhite);
}

// Space and Delete, typed at a placed cursor; the dash colour is checked on
// a row other than the cursor's, where the next blink draws its block.
TEST(TabGrid, Erasing)
{
    const CellIndex note = Tab::cellIndex(0, 0, 15);
    struct Case {
        const char* name;
        Placement start;
        const char* keys;
        int column;                 // cursor column afterwards
        CellIndex firstEmptied;     // the cells that must be empty afterwards
        // Counted downwards from firstEmptied in steps of CellsPerString: 1 for a single cell, 6
        // for a whole measure line.
        int emptiedCount;           // ... this many, one string apart
        // A dashRow of 0 means that the screen is not checked for this case.
        int dashRow, dashColumn, dashColour;
        std::vector<std::pair<CellIndex, const char*>> kept = {};  // cells that stay
    };
    // Space moves the cursor on by one, except at column 72, the last; Delete leaves it in place.
    // On a measure line either key empties all six strings, whichever string the cursor is on: row
    // 11 is string 2 of the bottom window, yet emptying is checked from string 0, and the dash on
    // row 14, string 5. With fewer than six bars only the cell under the cursor goes, and the kept
    // cells prove that the others stay.
    const Case cases[] = {
        {"space on an empty cell moves on", {.row = 1, .column = 20}, " ", 21,
         Tab::cellIndex(0, 0, 15), 1, 1, 20, Colour::BrightWhite},
        {"delete on a note stays", {.row = 1, .column = 20, .cells = {{note, "7"}}}, "<Delete>", 20,
         note, 1, 0, 0, 0},
        {"space at the last column stays", {.row = 2, .column = 72}, " ", 72,
         Tab::cellIndex(0, 1, 67), 1, 0, 0, 0},
        {"delete at the last column stays", {.row = 2, .column = 72}, "<Delete>", 72,
         Tab::cellIndex(0, 1, 67), 1, 0, 0, 0},
        {"space on a measure line in the bottom window",
         {.row = 11, .column = 30, .topStaff = 4,
          .cells = {{Tab::cellIndex(5, 0, 25), "|"}, {Tab::cellIndex(5, 1, 25), "|"},
                    {Tab::cellIndex(5, 2, 25), "|"}, {Tab::cellIndex(5, 3, 25), "|"},
                    {Tab::cellIndex(5, 4, 25), "|"}, {Tab::cellIndex(5, 5, 25), "|"}}},
         " ", 31, Tab::cellIndex(5, 0, 25), 6, 14, 30, Colour::BrightWhite},
        // The blink leaves the colour as it found it.
        {"delete on a measure line draws white dashes",
         {.row = 1, .column = 8,
          .cells = {{Tab::cellIndex(0, 0, 3), "|"}, {Tab::cellIndex(0, 1, 3), "|"},
                    {Tab::cellIndex(0, 2, 3), "|"}, {Tab::cellIndex(0, 3, 3), "|"},
                    {Tab::cellIndex(0, 4, 3), "|"}, {Tab::cellIndex(0, 5, 3), "|"}}},
         "<wait><Delete>", 8, Tab::cellIndex(0, 0, 3), 6, 4, 8, Colour::BrightWhite},
        {"a lone bar typed freely is one cell",
         {.row = 1, .column = 5,
          .cells = {{Tab::cellIndex(0, 0, 0), "|"}, {Tab::cellIndex(0, 3, 0), "5"},
                    {Tab::cellIndex(0, 5, 0), "3"}}},
         " ", 6, Tab::cellIndex(0, 0, 0), 1, 1, 5, Colour::BrightWhite,
         {{Tab::cellIndex(0, 3, 0), "5"}, {Tab::cellIndex(0, 5, 0), "3"}}},
        {"bars on five strings are no measure line",
         {.row = 1, .column = 5,
          .cells = {{Tab::cellIndex(0, 0, 0), "|"}, {Tab::cellIndex(0, 1, 0), "|"},
                    {Tab::cellIndex(0, 2, 0), "|"}, {Tab::cellIndex(0, 3, 0), "|"},
                    {Tab::cellIndex(0, 4, 0), "|"}}},
         "<Delete>", 5, Tab::cellIndex(0, 0, 0), 1, 0, 0, 0,
         {{Tab::cellIndex(0, 1, 0), "|"}, {Tab::cellIndex(0, 4, 0), "|"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h("");
        place(h, c.start);
        h.run(c.keys);
        EXPECT_EQ(h.state().cursorColumn, c.column);
        for (int k = 0; k < c.emptiedCount; ++k)
            EXPECT_EQ(h.editor().document[c.firstEmptied + k * Tab::CellsPerString], "") << "string " << k;
        if (c.dashRow != 0) {
            EXPECT_EQ(h.text(c.dashRow, c.dashColumn, 1), "-");
            EXPECT_EQ(h.screen().colourAt(c.dashRow, c.dashColumn), c.dashColour);
        }
        for (const auto& [index, text] : c.kept)
            EXPECT_EQ(h.editor().document[index], text);
    }
}

}  // namespace
