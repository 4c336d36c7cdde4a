// Cursor movement, paging and the jumps of Home and End, each case pressed as
// a key from a placed cursor.
#include <span>

#include <gtest/gtest.h>

#include "support/Fixtures.h"

namespace {

struct Position {
    int row, column, topStaff;
};

struct Case {
    const char* key;
    Position start;
    Position end;
    bool redrawn;
};

void expectMoves(std::span<const Case> cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << " from row " << c.start.row << ", column "
                                          << c.start.column << ", top staff " << c.start.topStaff);
        Harness h("");
        place(h, {.row = c.start.row, .column = c.start.column, .topStaff = c.start.topStaff});
        markScreen(h);
        h.run(c.key);
        EXPECT_EQ(h.state().cursorRow, c.end.row);
        EXPECT_EQ(h.state().cursorColumn, c.end.column);
        EXPECT_EQ(h.state().topStaff, c.end.topStaff);
        EXPECT_EQ(h.state().bottomStaff, c.end.topStaff + 1);
        EXPECT_EQ(screenRedrawn(h), c.redrawn);
        const std::string staffNumber = std::to_string(c.end.topStaff + 1);
        EXPECT_EQ(h.text(1, 74, static_cast<int>(staffNumber.size())), staffNumber);
    }
}

TEST(Navigation, CursorMovesAndPages)
{
    const Case cases[] = {
        {"<Up>", {3, 9, 0}, {2, 9, 0}, false},
        {"<Down>", {10, 9, 7}, {11, 9, 7}, false},
        {"<Right>", {4, 30, 0}, {4, 31, 0}, false},
        {"<Left>", {10, 30, 7}, {10, 29, 7}, false},
        {"<PageDown>", {3, 20, 0}, {3, 20, 1}, true},
        {"<PageDown>", {3, 20, 18}, {3, 20, 18}, false},
        {"<PageUp>", {12, 20, 7}, {12, 20, 6}, true},
        {"<PageUp>", {12, 20, 0}, {12, 20, 0}, false},
    };
    expectMoves(cases);
}

// Off every edge of both windows the cursor goes on to the neighbouring staff
// (the top staff shown is the 0-based number in the third place), paging one
// staff when that one is not shown; at the very start and end of the tab it
// stays.
TEST(Navigation, EdgeMovesGoToTheNeighbouringStaff)
{
    const Case cases[] = {
        // Up off the top window: the previous staff's low E, in the top window.
        {"<Up>", {1, 9, 5}, {6, 9, 4}, true},
        {"<Up>", {1, 9, 18}, {6, 9, 17}, true},
        {"<Up>", {1, 9, 0}, {1, 9, 0}, false},
        // Down off the top window, up off the bottom window: the other window.
        {"<Down>", {6, 9, 0}, {9, 9, 0}, false},
        {"<Up>", {9, 9, 18}, {6, 9, 18}, false},
        // Down off the bottom window: the next staff's high E, in the bottom window.
        {"<Down>", {14, 9, 0}, {9, 9, 1}, true},
        {"<Down>", {14, 9, 17}, {9, 9, 18}, true},
        {"<Down>", {14, 9, 18}, {14, 9, 18}, false},
        // Left off the top window: the end of the previous staff, in the top window.
        {"<Left>", {4, 5, 5}, {4, 72, 4}, true},
        {"<Left>", {1, 5, 1}, {1, 72, 0}, true},
        {"<Left>", {4, 5, 0}, {4, 5, 0}, false},
        // Right off the top window, left off the bottom window: the other window.
        {"<Right>", {3, 72, 0}, {11, 5, 0}, false},
        {"<Right>", {6, 72, 18}, {14, 5, 18}, false},
        {"<Left>", {12, 5, 0}, {4, 72, 0}, false},
        {"<Left>", {9, 5, 18}, {1, 72, 18}, false},
        // Right off the bottom window: the start of the next staff, in the bottom window.
        {"<Right>", {11, 72, 3}, {11, 5, 4}, true},
        {"<Right>", {14, 72, 17}, {14, 5, 18}, true},
        {"<Right>", {11, 72, 18}, {11, 72, 18}, false},
    };
    expectMoves(cases);
}

TEST(Navigation, HomeAndEndJumpToTheNotesShown)
{
    const CellIndex string2 = Tab::cellIndex(0, 1, 0);
    const Case cases[] = {
        {"<End>", {2, 30, 0}, {2, 72, 0}, false},
        {"<End>", {2, 72, 0}, {2, 72, 0}, false},
        {"<End>", {2, 9, 0}, {2, 25, 0}, false},
        {"<Home>", {2, 30, 0}, {2, 10, 0}, false},
        {"<Home>", {2, 6, 0}, {2, 5, 0}, false},
        {"<Home>", {2, 10, 0}, {2, 5, 0}, false},
        {"<Home>", {2, 5, 0}, {2, 5, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << " from column " << c.start.column);
        Harness h("");
        // Notes shown at columns 10 and 20, a freestyle blank at 25.
        place(h, {.row = c.start.row, .column = c.start.column,
                  .cells = {{string2 + 5, "7"}, {string2 + 15, "|"}, {string2 + 20, " "}}});
        h.run(c.key);
        EXPECT_EQ(h.state().cursorColumn, c.end.column);
        EXPECT_EQ(h.state().cursorRow, c.end.row);
    }
}

}  // namespace
