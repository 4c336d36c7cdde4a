// What the terminal writer sends, put through a terminal emulator
// (libvterm): after every update the terminal shows the model, cell for cell,
// in the codes of several terminal types, and the block cursor's moves cost
// the few bytes they must.
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/VirtualScreen.h"
#include "platform/ScreenWriter.h"
#include "platform/TerminfoEntry.h"
#include "screen/Cp437.h"

namespace {

TerminalCodes codesOf(const char* type)
{
    const std::optional<TerminfoEntry> entry = TerminfoEntry::find(type);
    if (!entry)
        throw std::runtime_error(std::string("no description of ") + type);
    return TerminalCodes::from(*entry);
}

// What a cell of the model looks like on a terminal with these codes.
struct Look {
    std::string text;
    std::optional<int> colour;
    std::optional<int> background;
    bool bold, blink, reverse;
    bool operator==(const Look&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Look& look)
{
    return out << '"' << look.text << "\" colour " << look.colour.value_or(-1) << " on "
               << look.background.value_or(-1) << (look.bold ? " bold" : "") << (look.blink ? " blink" : "")
               << (look.reverse ? " reverse" : "");
}

Look expectedLook(const TextScreen::Cell& cell, const TerminalCodes& codes, bool unicode)
{
    const int colour = cell.colour & 15;
    const bool bright = (colour & 8) != 0;
    Look look;
    look.text = unicode ? Cp437::toUtf8(std::string(1, static_cast<char>(cell.byte)))
                        : std::string(1, Cp437::asciiStandIn(cell.byte));
    if (codes.colours == 16)
        look.colour = colour;
    else if (codes.colours == 8)
        look.colour = colour & 7;
    if (codes.colours > 0)
        look.background = 0;
    look.bold = codes.colours < 16 && bright;
    look.blink = cell.colour >= 16;
    look.reverse = cell.reverse;
    return look;
}

Look shownLook(const VirtualScreen& terminal, int row, int column)
{
    const ScreenCell cell = terminal.cell(row, column);
    return {cell.text, terminal.pcColour(row, column), terminal.pcBackground(row, column), cell.bold, cell.blink,
            cell.reverse};
}

// Every cell of the model shows as it should; the corner left out where it
// is never written.
void expectShown(const VirtualScreen& terminal, const TextScreen& model, const TerminalCodes& codes, bool unicode,
                 bool cornerLeft = false)
{
    for (int row = 1; row <= TextScreen::Rows; ++row)
        for (int column = 1; column <= TextScreen::Columns; ++column) {
            if (cornerLeft && row == TextScreen::Rows && column == TextScreen::Columns)
                continue;
            ASSERT_EQ(shownLook(terminal, row, column), expectedLook(model.at(row, column), codes, unicode))
                << "row " << row << ", column " << column;
        }
}

// Cells changed at random: bytes of every kind but NUL, every colour,
// blinking and not, in reverse video or not; now one cell, now many, now a
// row.
void changeAtRandom(TextScreen& model, std::mt19937& random)
{
    std::uniform_int_distribution<int> count(1, 40);
    std::uniform_int_distribution<int> row(1, TextScreen::Rows);
    std::uniform_int_distribution<int> column(1, TextScreen::Columns);
    std::uniform_int_distribution<int> byte(1, 255);
    std::uniform_int_distribution<int> colour(0, 31);
    std::uniform_int_distribution<int> coin(0, 3);
    const int cells = coin(random) == 0 ? TextScreen::Columns : count(random);
    model.moveTo(row(random), cells == TextScreen::Columns ? 1 : column(random));
    for (int i = 0; i < cells; ++i) {
        if (coin(random) == 0)
            model.setColour(colour(random));
        model.setReverse(coin(random) == 0);
        if (model.cursorRow() == TextScreen::Rows && model.cursorColumn() == TextScreen::Columns)
            model.moveTo(1, 1);  // the bottom row does not scroll
        model.writeByte(static_cast<unsigned char>(byte(random)));
    }
    model.setReverse(false);
}

struct Terminal {
    const char* type;
    int rows, columns;
    bool unicode;
};

TEST(ScreenWriter, TheTerminalShowsTheModelAfterEveryUpdate)
{
    const Terminal terminals[] = {
        {"xterm-256color", 25, 80, true}, {"xterm-256color", 30, 100, true}, {"xterm", 25, 80, true},
        {"vt100", 25, 80, false},         {"linux", 25, 80, true},          {"screen", 26, 81, true},
        {"ansi", 30, 90, false},
    };
    for (const Terminal& t : terminals) {
        SCOPED_TRACE(std::string(t.type) + " " + std::to_string(t.rows) + " x " + std::to_string(t.columns));
        const TerminalCodes codes = codesOf(t.type);
        ScreenWriter writer(codes, t.unicode);
        writer.resize(t.rows, t.columns);
        VirtualScreen terminal(t.rows, t.columns);
        TextScreen model;
        terminal.feed(writer.clear() + writer.update(model));
        ASSERT_NO_FATAL_FAILURE(expectShown(terminal, model, codes, t.unicode));

        std::mt19937 random(7);
        for (int step = 0; step < 150; ++step) {
            SCOPED_TRACE(step);
            changeAtRandom(model, random);
            terminal.feed(writer.update(model));
            ASSERT_NO_FATAL_FAILURE(expectShown(terminal, model, codes, t.unicode));
        }
        // Drawn whole again, as after a resize.
        terminal.feed("\033[2J");
        terminal.feed(writer.redraw());
        ASSERT_NO_FATAL_FAILURE(expectShown(terminal, model, codes, t.unicode));
        EXPECT_EQ(writer.update(model), "") << "nothing changed, nothing written";
    }
}

// A model kept while the terminal was too small is the one drawn once it
// is big enough.
TEST(ScreenWriter, AModelKeptWhileTooSmallIsDrawnOnTheRedraw)
{
    const TerminalCodes codes = codesOf("xterm-256color");
    ScreenWriter writer(codes, true);
    VirtualScreen terminal(25, 80);
    TextScreen model;
    model.moveTo(3, 7);
    model.setColour(14);
    model.write("5h7");
    writer.resize(20, 60);
    terminal.feed(writer.message("Need 80 x 25, have 60 x 20"));
    writer.keep(model);

    writer.resize(25, 80);
    terminal.feed(writer.redraw());
    expectShown(terminal, model, codes, true);
}

// Where writing the bottom-right cell would scroll the screen (a terminal
// that moves on to the next row at once), it is left as it is.
TEST(ScreenWriter, TheCornerThatWouldScrollIsNeverWritten)
{
    for (const char* type : {"ansi", "xterm-256color"}) {
        SCOPED_TRACE(type);
        const TerminalCodes codes = codesOf(type);
        const bool scrolls = std::string(type) == "ansi";
        ScreenWriter writer(codes, true);
        VirtualScreen terminal(25, 80);
        TextScreen model;
        model.moveTo(25, 80);
        model.writeByte('X');
        terminal.feed(writer.clear() + writer.update(model));
        expectShown(terminal, model, codes, true, scrolls);
        EXPECT_EQ(terminal.text(25, 80, 1), scrolls ? " " : "X");
    }
}

TEST(ScreenWriter, TheBlockCursorsMovesCostTheCellsAndAStepBack)
{
    const TerminalCodes codes = codesOf("xterm-256color");
    ScreenWriter writer(codes, true);
    TextScreen model;
    model.setColour(15);
    model.moveTo(1, 5);
    model.write("--------");
    const auto at = [&](int column, const char* text, int colour = 15) {
        model.setColour(colour);
        model.moveTo(1, column);
        model.write(text);
    };
    writer.clear();
    writer.update(model);

    struct Step {
        const char* what;
        std::function<void()> change;
        std::string bytes;
    };
    const Step steps[] = {
        {"the block drawn where the cursor is not", [&] { at(5, "█"); }, "\033[1;5H\033[97m█"},
        {"a blink half", [&] { at(5, "-"); }, "\b-"},
        {"the other half", [&] { at(5, "█"); }, "\b█"},
        {"Right", [&] { at(5, "-█"); }, "\b-█"},
        {"a digit, the block moving on", [&] { at(6, "7", 14), at(7, "█"); }, "\b\033[93m7\033[97m█"},
        {"the block three cells on, over cells of its colour", [&] { at(7, "---█"); }, "\b---█"},
        {"the block back to the start, past the digit in another colour",
         [&] { at(5, "█"), at(10, "-"); }, "\033[6D█\033[4C-"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(writer.update(model), step.bytes);
    }
}

struct ColourCase {
    int pcColour;
    int terminalColours;
    TerminalColour expected;
};

TEST(TerminalColour, PcColoursMapOntoTheTerminalOrder)
{
    const std::vector<ColourCase> cases = {
        {0, 256, {0, false, false}},   // black
        {1, 256, {4, false, false}},   // blue
        {3, 256, {6, false, false}},   // cyan
        {4, 256, {1, false, false}},   // red
        {6, 256, {3, false, false}},   // brown
        {7, 256, {7, false, false}},   // white
        {9, 16, {12, false, false}},   // light blue
        {14, 256, {11, false, false}}, // yellow
        {15, 256, {15, false, false}}, // bright white
        {14, 8, {3, true, false}},     // yellow as bold brown
        {8, 8, {0, true, false}},      // dark grey as bold black
        {17, 256, {4, false, true}},   // blinking blue
        {30, 256, {11, false, true}},  // blinking yellow
        {28, 8, {1, true, true}},      // blinking light red, bold
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.pcColour) + " on " + std::to_string(c.terminalColours));
        const TerminalColour got = terminalColourOf(c.pcColour, c.terminalColours);
        EXPECT_EQ(got.colour, c.expected.colour);
        EXPECT_EQ(got.bold, c.expected.bold);
        EXPECT_EQ(got.blink, c.expected.blink);
    }
}

}  // namespace
