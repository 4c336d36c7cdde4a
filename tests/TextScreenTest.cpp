// The text screen model and its code page.
#include <gtest/gtest.h>

#include "screen/Cp437.h"
#include "screen/TextScreen.h"

namespace {

// Rows and columns count from 1. From column 78, "abc" fills 78 to 80, then "de" goes on at row 4,
// columns 1 and 2, which leaves the cursor at column 3. Colour 14 goes with the text over the
// wrap.
TEST(TextScreen, WritesWrapAtColumn80AndNeverScrollPastRow25)
{
    TextScreen screen;
    screen.setColour(14);
    screen.moveTo(3, 78);
    screen.write("abcde");
    EXPECT_EQ(screen.rowText(3).substr(77), "abc");
    EXPECT_EQ(screen.rowText(4).substr(0, 3), "de ");
    EXPECT_EQ(screen.colourAt(4, 2), 14);
    EXPECT_EQ(screen.cursorRow(), 4);
    EXPECT_EQ(screen.cursorColumn(), 3);

    // A line end without text moves from (4, 3) to the first column of the next row.
    screen.writeLine();
    EXPECT_EQ(screen.cursorRow(), 5);
    EXPECT_EQ(screen.cursorColumn(), 1);

    // On the last row there is nowhere further down: x and y take columns 79 and 80, z wraps to
    // column 1 of row 25 itself, and the line end stays on that row. Had the screen scrolled, x
    // and y would now stand in row 24, which must still be blank.
    screen.moveTo(25, 79);
    screen.writeLine("xyz");
    EXPECT_EQ(screen.cursorRow(), 25);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_EQ(screen.rowText(25).substr(0, 1), "z");
    EXPECT_EQ(screen.rowText(24), std::string(80, ' '));
}

TEST(TextScreen, KeepsCodePageBytesAndColoursAsWritten)
{
    TextScreen screen;
    screen.moveTo(1, 1);
    screen.setColour(3 + 16);
    // UTF-8 goes in and one code page byte per character is kept, so five characters fill five
    // columns and writeByte puts its raw byte in the sixth.
    screen.write("╔═╗║█");
    screen.writeByte(16);
    const unsigned char bytes[] = {201, 205, 187, 186, 219, 16};
    for (int column = 1; column <= 6; ++column) {
        EXPECT_EQ(screen.byteAt(1, column), bytes[column - 1]);
        EXPECT_EQ(screen.colourAt(1, column), 19);
    }
    // The text comes back as UTF-8, where each of these six characters takes three bytes: 18 bytes
    // for six columns.
    EXPECT_EQ(screen.rowText(1).substr(0, 18), "╔═╗║█►");

    screen.clear();
    EXPECT_EQ(screen.byteAt(1, 1), ' ');
    EXPECT_EQ(screen.cursorRow(), 1);
}

TEST(TextScreen, ReverseVideoIsKeptPerCellLikeTheColour)
{
    TextScreen screen;
    screen.moveTo(2, 80);
    screen.setReverse(true);
    screen.write("ab");  // wraps, and stays reversed on the next row
    screen.setReverse(false);
    screen.write("c");
    EXPECT_FALSE(screen.reverse());
    EXPECT_TRUE(screen.reverseAt(2, 80));
    EXPECT_TRUE(screen.reverseAt(3, 1));
    EXPECT_FALSE(screen.reverseAt(3, 2));
    EXPECT_FALSE(screen.reverseAt(2, 79));

    // Two cells of the same character and colour differ by it alone.
    TextScreen plain = screen;
    // The copy was taken after reverse was switched off, so this "a" lands unreversed on the cell
    // that holds a reversed "a" in the first screen.
    plain.moveTo(2, 80);
    plain.write("a");
    EXPECT_NE(plain.at(2, 80), screen.at(2, 80));
    EXPECT_EQ(plain.at(2, 80).colour, screen.at(2, 80).colour);

    screen.clear();
    EXPECT_FALSE(screen.reverseAt(2, 80));
    EXPECT_EQ(screen.cursorRow(), 1);
}

TEST(Cp437, RoundTripsTheCharactersTheEditorDrawsAndStandsInWithAscii)
{
    const std::string texts[] = {"╔══╦══╗", "║ │ ─ ┼", "╚══╩══╝", "╠═╣", "█▲▼►◄↑↓", "éü£½"};
    for (const std::string& text : texts)
        EXPECT_EQ(Cp437::toUtf8(Cp437::fromUtf8(text)), text);
    // The euro sign has no byte in this code page, so it becomes a question mark.
    EXPECT_EQ(Cp437::fromUtf8("€"), "?");

    struct StandIn {
        unsigned char byte;
        char ascii;
    };
    for (const auto [byte, ascii] : {StandIn{201, '+'}, StandIn{205, '='}, StandIn{186, '|'}, StandIn{196, '-'},
                                      StandIn{179, '|'}, StandIn{197, '+'}, StandIn{219, '#'}, StandIn{16, '>'},
                                      StandIn{17, '<'}, StandIn{24, '^'}, StandIn{25, 'v'}, StandIn{'a', 'a'}})
        EXPECT_EQ(Cp437::asciiStandIn(byte), ascii) << "byte " << int(byte);
}

}  // namespace
