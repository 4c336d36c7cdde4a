// Region selection: which characters flash, how the question is answered
// and the cells it hands back.
#include <gtest/gtest.h>

#include "chords/RegionSelection.h"
#include "screen/Colour.h"
#include "support/Fixtures.h"

namespace {

// Puts the area question to tabs built by place and reads the flash back from the screen model as
// colour and reverse video. Most tests call confirmArea, which leaves the flash standing, so its
// colours can be checked after the answer. The last two go through selectChordColumn, which asks
// the same question, redraws the screen and hands back the cells or nothing.
constexpr int blinkingYellow = Colour::Yellow + Colour::Blinking;
// Begins with a blank and is 36 characters long: hence the 36 columns read from row 23, and column
// 2 for the colour of its first visible letter.
constexpr const char* question = " Is the correct area flashing? (Y/n)";

bool confirm(Harness& h, const char* keys, int span, bool escapeCancels)
{
    h.terminal().add(keys);
    return RegionSelection::confirmArea(h.editor(), span, escapeCancels);
}

TEST(RegionSelection, OnlyTheDigitsOfTheAreaFlash)
{
    struct Shown {
        int row, column, colour;
    };
    struct Case {
        const char* name;
        Placement start;
        int span;
        std::initializer_list<Shown> expected;
    };
    // Cell column n shows at screen column n + 5, and string s of the top window at row s + 1, so
    // cellIndex(0, 0, 15) is row 1, column 20. The bottom window's strings start at row 9. Span 1
    // is the cursor's column, span 2 adds the one after, span 3 the one before as well. All six
    // strings belong to the area, whichever row the cursor is on.
    const Case cases[] = {
        {"a digit, a letter and a digit",
         {.row = 2, .column = 20, .cells = {{Tab::cellIndex(0, 0, 15), "5"}, {Tab::cellIndex(0, 2, 15), "h"},
                                            {Tab::cellIndex(0, 4, 15), "7"}, {Tab::cellIndex(0, 4, 16), "9"}}},
         1,
         {{1, 20, blinkingYellow}, {3, 20, Colour::Yellow}, {5, 20, blinkingYellow}, {5, 21, Colour::Yellow},
          {2, 20, Colour::BrightWhite}}},
        {"span 2 takes the next column, not the one before",
         {.column = 20, .cells = {{Tab::cellIndex(0, 1, 14), "3"}, {Tab::cellIndex(0, 1, 15), "1"},
                                  {Tab::cellIndex(0, 1, 16), "2"}}},
         2,
         {{2, 19, Colour::Yellow}, {2, 20, blinkingYellow}, {2, 21, blinkingYellow}}},
        {"span 3 at the first column takes in the border",
         {.column = 5, .cells = {{Tab::cellIndex(0, 0, 0), "1"}, {Tab::cellIndex(0, 0, 1), "2"},
                                 {Tab::cellIndex(0, 0, 2), "4"}}},
         3,
         {{1, 4, Colour::BrightWhite}, {1, 5, blinkingYellow}, {1, 6, blinkingYellow}, {1, 7, Colour::Yellow}}},
        {"span 2 at the last column",
         {.column = 72, .cells = {{Tab::cellIndex(0, 5, 67), "8"}}},
         2,
         {{6, 72, blinkingYellow}, {6, 73, Colour::BrightWhite}}},
        {"the bottom window",
         {.row = 11, .column = 30, .topStaff = 3,
          .cells = {{Tab::cellIndex(3, 0, 25), "1"}, {Tab::cellIndex(4, 0, 25), "2"}, {Tab::cellIndex(4, 5, 25), "0"}}},
         1,
         {{1, 30, Colour::Yellow}, {9, 30, blinkingYellow}, {14, 30, blinkingYellow}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h("");
        place(h, c.start);
        // Read before the question because span 3 at the first column covers the border, whose
        // character must survive the flash.
        const std::string border = h.text(1, 4, 1);
        EXPECT_TRUE(confirm(h, "y", c.span, false));
        for (const Shown& s : c.expected) {
            EXPECT_EQ(h.screen().colourAt(s.row, s.column), s.colour) << "row " << s.row << ", column " << s.column;
            // Compared both ways: letters, staff lines and digits outside the area must not be in
            // reverse.
            EXPECT_EQ(h.screen().reverseAt(s.row, s.column), s.colour == blinkingYellow)
                << "a flashing digit is in reverse video too: row " << s.row << ", column " << s.column;
        }
        EXPECT_EQ(h.text(1, 4, 1), border);
    }
}

TEST(RegionSelection, TheQuestionTakesTheColourLeftByTheFlash)
{
    Harness h("");
    place(h, {.column = 30, .cells = {{Tab::cellIndex(0, 3, 25), "4"}}});
    // A colour the flash does not use, to tell the two outcomes apart: yellow after a flashed
    // digit, still cyan when the area holds none.
    h.editor().screen.setColour(Colour::Cyan);
    // Left waiting: the question stands, in yellow after a flashed digit.
    EXPECT_THROW(RegionSelection::confirmArea(h.editor(), 1, false), ScriptDone);
    EXPECT_EQ(h.text(23, 1, 36), question);
    EXPECT_EQ(h.screen().colourAt(23, 2), Colour::Yellow);
    EXPECT_FALSE(h.screen().reverseAt(23, 2));

    Harness empty("");
    place(empty, {.column = 30});
    empty.editor().screen.setColour(Colour::Cyan);
    EXPECT_THROW(RegionSelection::confirmArea(empty.editor(), 3, false), ScriptDone);
    EXPECT_EQ(empty.screen().colourAt(23, 2), Colour::Cyan) << "nothing flashed: the colour on entry";
}

TEST(RegionSelection, OnlyLowerCaseNDeclines)
{
    struct Case {
        const char* keys;
        bool accepted;
    };
    // Every key here but the small n accepts, the capital N too.
    const Case cases[] = {
        {"n", false}, {"N", true}, {"y", true}, {"Y", true}, {"<Enter>", true},
        {" ", true},  {"<Up>", true}, {"<F1>", true}, {"<Delete>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Harness h("");
        EXPECT_EQ(confirm(h, c.keys, 1, false), c.accepted);
        EXPECT_EQ(h.text(23, 1, 36), std::string(36, ' '));
        EXPECT_EQ(h.state().cursorRow, 1) << "no global key acted";
        EXPECT_EQ(h.state().cursorColumn, 5);
    }
}

TEST(RegionSelection, EscapeDeclinesOnlyWhereItCancels)
{
    Harness cancels("");
    EXPECT_FALSE(confirm(cancels, "<Esc>", 1, true));
    // confirmArea leaves the row alone on a cancelling Escape, unlike after the other answers;
    // selectChordColumn blanks it in that case too.
    EXPECT_EQ(cancels.text(23, 1, 36), question) << "the question stays";

    Harness waits("");
    // Had the Escape counted as just another key, it would have accepted the area and given true.
    EXPECT_FALSE(confirm(waits, "<Esc>n", 1, false)) << "the n answered, not the Escape";
}

TEST(RegionSelection, ChordColumnFromLowEUp)
{
    Harness h("");
    place(h, {.row = 12, .column = 40, .topStaff = 5,
              .cells = {{Tab::cellIndex(6, 0, 35), "0"}, {Tab::cellIndex(6, 1, 35), "1"}, {Tab::cellIndex(6, 3, 35), "h"},
                        {Tab::cellIndex(6, 5, 35), "3"}, {Tab::cellIndex(5, 2, 35), "9"}}});
    // Marked after place, so that the redraw found below is the one selectChordColumn makes.
    markScreen(h);
    h.terminal().add("y");
    const auto cells = RegionSelection::selectChordColumn(h.editor());
    ASSERT_TRUE(cells);
    // Strings are stored from the highest down and handed back from the lowest up: string 5's "3"
    // comes first, string 0's "0" last. The "9" belongs to staff 5, not to the cursor's staff 6,
    // and stays out.
    EXPECT_EQ(*cells, (ColumnCells{"3", "", "h", "", "1", "0"}));
    EXPECT_TRUE(screenRedrawn(h));
    EXPECT_EQ(h.screen().colourAt(9, 40), Colour::Yellow) << "the blinking is gone";
    EXPECT_EQ(h.text(23, 1, 36), std::string(36, ' '));

    Harness empty("");
    empty.terminal().add("<Enter>");
    // An accepted empty column gives six empty cells, which is not the same as the nullopt of a
    // declined one.
    EXPECT_EQ(RegionSelection::selectChordColumn(empty.editor()), ColumnCells{});
}

TEST(RegionSelection, DecliningTheChordColumnGivesNoCells)
{
    // Escape must cancel here: if it were passed over, the script would run out and throw.
    for (const char* keys : {"n", "<Esc>"}) {
        SCOPED_TRACE(keys);
        Harness h("");
        place(h, {.cells = {{0, "5"}}});
        markScreen(h);
        h.terminal().add(keys);
        EXPECT_EQ(RegionSelection::selectChordColumn(h.editor()), std::nullopt);
        EXPECT_TRUE(screenRedrawn(h));
        EXPECT_EQ(h.text(23, 1, 36), std::string(36, ' '));
    }
}

}  // namespace
