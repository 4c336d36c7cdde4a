// The main screen: staff windows, the box, the current file and the marks.
#include <gtest/gtest.h>

#include "screen/Colour.h"
#include "editor/Drawing.h"
#include "support/Harness.h"

namespace {

// The screen itself is the case tests/cases/start.
TEST(MainScreen, RightAfterStartTheCursorIsOnTheFirstCell)
{
    Harness h("");
    EXPECT_EQ(h.state().cursorRow, 1);
    EXPECT_EQ(h.state().cursorColumn, 5);
}

TEST(MainScreen, StaffNumbersFollowTheTopStaff)
{
    Harness h("");
    Editor& e = h.editor();
    // The state counts staves from 0 and the screen from 1, so 18 is shown as "19 " by the top
    // window and 19 as "20 " by the bottom one.
    e.state.topStaff = 18;
    e.state.bottomStaff = 19;
    drawMainScreen(e);
    EXPECT_EQ(h.text(1, 74, 3), "19 ");
    EXPECT_EQ(h.text(9, 74, 3), "20 ");
    EXPECT_EQ(h.screen().colourAt(1, 75), Colour::LightCyan);
}

TEST(MainScreen, LongFileNameRunsPastTheBoxOntoTheNextRow)
{
    Harness h("");
    Editor& e = h.editor();
    e.state.currentFileName = "a-very-long-file-name-for-a-song.tab";  // 36 characters
    drawMainScreen(e);
    // The name starts at column 59: 22 characters fill row 19 up to column 80, and the other 14 go
    // on from column 1 of row 20.
    EXPECT_EQ(h.text(19, 59, 22), "a-very-long-file-name-");
    EXPECT_EQ(h.text(20, 1, 14), "for-a-song.tab");
    EXPECT_EQ(h.screen().colourAt(20, 1), Colour::LightCyan);
}

TEST(MainScreen, RedrawShowsTheCellsOfBothVisibleStaves)
{
    Harness h("");
    Editor& e = h.editor();
    e.state.topStaff = 3;
    e.state.bottomStaff = 4;
    e.document[Tab::cellIndex(3, 0, 0)] = "7";
    e.document[Tab::cellIndex(4, 5, 67)] = "x";
    e.document[Tab::cellIndex(5, 0, 0)] = "9";  // not shown
    e.state.chordMode = true;
    redrawEditorScreen(e);
    EXPECT_EQ(h.text(1, 5, 1), "7");
    EXPECT_EQ(h.screen().colourAt(1, 5), Colour::Yellow);
    // String 5, column 67 is the last cell of its staff: row 9 + 5 = 14, column 5 + 67 = 72.
    EXPECT_EQ(h.text(14, 72, 1), "x");
    EXPECT_EQ(h.text(1, 79, 1), "C");
    EXPECT_EQ(h.screen().colourAt(1, 79), Colour::Brown);
    // Cells and marks are drawn in their own colours, but the current colour must end as bright
    // white for whatever is written next.
    EXPECT_EQ(h.screen().colour(), Colour::BrightWhite);
    EXPECT_EQ(h.text(1, 74, 1), "4");
    EXPECT_EQ(h.text(9, 74, 1), "5");
}

}  // namespace
