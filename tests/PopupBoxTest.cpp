// The pop-up box's rows: widths, frame and field colours.
#include <gtest/gtest.h>

#include "screen/Colour.h"
#include "screen/PopupBox.h"
#include "screen/TextScreen.h"

namespace {

// The frame characters take several bytes each in UTF-8, so the std::string constructor that
// repeats a single char cannot build these runs.
std::string repeated(std::string_view piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

TEST(PopupBox, RowsAre74ColumnsWithTheFrameAtColumns4And72)
{
    TextScreen screen;
    // One placement serves all four rows, because each call leaves the cursor at the start of the
    // next row.
    screen.moveTo(1, 1);
    PopupBox::titleRow(screen, "Chord Solver");
    PopupBox::titleRow(screen, "Fretly Help", "Page 2");
    PopupBox::fieldRow(screen, {{Colour::Cyan, "[Enter]"}, {Colour::BrightWhite, " - Select"}});
    PopupBox::bottomRow(screen);

    // rowText gives all 80 columns: the box's 74, which end in two blanks after the frame, and
    // these 6 untouched ones.
    const std::string tail(6, ' ');
    EXPECT_EQ(screen.rowText(1), "   ╔══Chord Solver" + repeated("═", 53) + "╗  " + tail);
    EXPECT_EQ(screen.rowText(2), "   ╔══Fretly Help" + repeated("═", 46) + "Page 2══╗  " + tail);
    EXPECT_EQ(screen.rowText(3), "   ║ [Enter] - Select" + std::string(50, ' ') + "║  " + tail);
    EXPECT_EQ(screen.rowText(4), "   ╚" + repeated("═", 67) + "╝  " + tail);
    EXPECT_EQ(screen.cursorRow(), 5);
    EXPECT_EQ(screen.cursorColumn(), 1);

    EXPECT_EQ(screen.colourAt(1, 4), Colour::Magenta);
    EXPECT_EQ(screen.colourAt(3, 4), Colour::Magenta);
    // The frame is at column 4 and a blank at 5, so "[Enter]" fills columns 6 to 12 and the second
    // piece begins at 13.
    EXPECT_EQ(screen.colourAt(3, 6), Colour::Cyan);
    EXPECT_EQ(screen.colourAt(3, 13), Colour::BrightWhite);
    EXPECT_EQ(screen.colourAt(3, 71), Colour::BrightWhite);  // the fill takes the last piece's colour
    EXPECT_EQ(screen.colourAt(3, 72), Colour::Magenta);
}

}  // namespace
