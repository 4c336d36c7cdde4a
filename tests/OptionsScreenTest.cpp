// The options screen (F5): the solver tolerance and chord mode, changed at
// once by "t" and "c" and kept after Escape.
#include <gtest/gtest.h>

#include "screen/Colour.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/ShownViews.h"

namespace {

using Views = std::vector<std::string>;

// Plain characters from a screen, such as the values of the options.
std::string characters(const TextScreen& screen, int row, int column, int length)
{
    std::string text;
    for (int c = column; c < column + length; ++c)
        text += static_cast<char>(screen.byteAt(row, c));
    return text;
}

// The values as the options screen showed them, screen after screen; repeats
// count once.
Views shownValues(const ScriptTerminal& terminal)
{
    Views values;
    for (const ScriptTerminal::Shown& shown : terminal.shown()) {
        // Frames of other views are skipped by the title on row 2, so the main screen before or
        // after adds no entry.
        if (shown.screen.rowText(2).find("*Set Options*") == std::string::npos)
            continue;
        // Both values are read at their full field width, which is why the expected strings carry
        // padding: " 3 " has its digit in column 35, and "Enabled " ends in a blank to fill the
        // eight columns of "Disabled".
        const std::string value = characters(shown.screen, 3, 34, 3) + "|" + characters(shown.screen, 7, 22, 8);
        // Only a repeat of the entry just before is dropped. Tolerance 3, 1, 2, 3 therefore gives
        // four entries, the last 3 counting again.
        if (values.empty() || values.back() != value)
            values.push_back(value);
    }
    return values;
}

TEST(OptionsScreen, BothValuesOfEachOptionAsShown)
{
    struct Case {
        const char* keys;
        const char* golden;
    };
    const Case cases[] = {
        {"<F5>", "options-start"},             // tolerance 3, chord mode off
        {"<F5><@1000>t<@2000>c", "options-changed"},  // tolerance 1, chord mode on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Harness h(c.keys);
        Golden::expectScreen(h.screen(), c.golden);
    }
}

TEST(OptionsScreen, KeysChangeTheValuesAtOnce)
{
    struct Case {
        const char* name;
        const char* keys;
        Views values;
        int tolerance;
        bool chordMode;
    };
    // The first entry of each list is what the screen shows on opening, before any change. Three
    // presses of "t" thus expect four entries, and ignored keys expect just one.
    const Case cases[] = {
        {"t cycles 3, 1, 2, 3", "<F5><@1000>t<@2000>t<@3000>t", {" 3 |Disabled", " 1 |Disabled", " 2 |Disabled", " 3 |Disabled"}, 3, false},
        {"c twice switches back", "<F5><@1000>c<@2000>c", {" 3 |Disabled", " 3 |Enabled ", " 3 |Disabled"}, 3, false},
        {"upper case works as lower case", "<F5><@1000>T<@2000>C", {" 3 |Disabled", " 1 |Disabled", " 1 |Enabled "}, 1, true},
        {"other keys are ignored", "<F5><@1000>x<@2000>7<@3000><F1><@4000><F5><@5000><Enter>", {" 3 |Disabled"}, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(c.keys);
        // None of these keys may close the screen, and that includes F1, F5 and Enter in the last
        // case.
        EXPECT_EQ(shownViews(h.terminal()).back(), "options");
        EXPECT_EQ(shownValues(h.terminal()), c.values);
        EXPECT_EQ(h.state().solverTolerance, c.tolerance);
        EXPECT_EQ(h.state().chordMode, c.chordMode);
        EXPECT_EQ(h.screen().colourAt(3, 35), Colour::Yellow);
        EXPECT_EQ(h.screen().colourAt(7, 22), Colour::Yellow);
        // Cell 0 lies under the starting cursor, so the "7" of the last case would show up here if
        // the editor had taken it as a note.
        EXPECT_EQ(h.editor().document[0], "");
    }
}

TEST(OptionsScreen, EscapeClosesAndTheChangeStaysInForce)
{
    Harness h("<F5><@1000>c<@2000><Esc>");
    // No main view comes first here, unlike in the next test, where a wait stands before F5.
    EXPECT_EQ(shownViews(h.terminal()), (Views{"options", "main"}));
    // Column 79 of row 1 holds the chord mode mark on the main screen, and is blank when the mode
    // is off.
    EXPECT_EQ(h.text(1, 79, 1), "C");
    EXPECT_EQ(h.screen().colourAt(1, 79), Colour::Brown);
    EXPECT_EQ(h.text(23, 1, 80), std::string(80, ' '));

    h.run("12");  // chord mode: the cursor stays, the second digit replaces the first
    EXPECT_EQ(h.editor().document[0], "2");
    // A note in cell 1 would mean that the cursor had stepped right after the "1".
    EXPECT_EQ(h.editor().document[1], "");
    EXPECT_EQ(h.state().cursorColumn, 5);
}

TEST(OptionsScreen, AnEscapePressedWhileEditingDoesNotCloseIt)
{
    // The Escape comes before the screen is opened. If it were still remembered when F5 opens the
    // options, they would close at once and "main" would follow as a third view.
    Harness h("<Esc><wait><F5>");
    EXPECT_EQ(shownViews(h.terminal()), (Views{"main", "options"}));
}

TEST(OptionsScreen, ArrowsMoveTheEditorCursorMeanwhile)
{
    // The cursor starts at row 1, column 5, so one step each way gives column 6 and row 2.
    Harness h("<F5><@1000><Right><@2000><Down>");
    EXPECT_EQ(shownViews(h.terminal()).back(), "options");
    EXPECT_EQ(h.state().cursorColumn, 6);
    EXPECT_EQ(h.state().cursorRow, 2);
}

TEST(OptionsScreen, EraseAllBringsBackTheStartValues)
{
    Harness h("<F5><@1000>t<@2000>c<@3000><Esc>");
    // Both values must really differ from the start values here, or the checks after the erase
    // would pass without proving anything.
    ASSERT_EQ(h.state().solverTolerance, 1);
    ASSERT_TRUE(h.state().chordMode);

    h.run("e<wait>y");
    EXPECT_EQ(h.state().solverTolerance, 3);
    EXPECT_FALSE(h.state().chordMode);
    EXPECT_EQ(h.text(1, 79, 1), " ");
}

}  // namespace
