// The help pages (F1) and the legend page (F2): what they show, how keys turn
// and close them, and what the other global keys do meanwhile.
#include <gtest/gtest.h>

#include "screen/Colour.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/ShownViews.h"

namespace {

using Views = std::vector<std::string>;

// Exactly 30 characters, the width that the test below reads from column 1 of row 23, so the
// comparison covers the whole stretch.
constexpr const char* nextScreenHint = " Press Any key for Next Screen";
constexpr const char* exitHint = "[Esc]-Exit";

TEST(HelpPages, PagesAsShown)
{
    struct Case {
        const char* keys;
        const char* golden;
    };
    // Page 3 is taken from F2 here, whose prompt row lacks the next-screen hint; the test below
    // reads that row for the same page within the F1 sequence.
    const Case cases[] = {
        {"<F1>", "help-page-1"},
        {"<F1><@1000>x", "help-page-2"},
        {"<F2>", "help-page-3"},
        {"<F1><@1000>x<@2000>y<@3000>z", "help-page-4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Harness h(c.keys);
        Golden::expectScreen(h.screen(), c.golden);
    }
}

TEST(HelpPages, PromptRowDuringTheSequenceAndTheLegend)
{
    Harness all("<F1><@1000>x<@2000>y");
    EXPECT_EQ(shownViews(all.terminal()).back(), "Page 3");
    EXPECT_EQ(all.text(23, 1, 30), nextScreenHint);
    EXPECT_EQ(all.text(23, 66, 10), exitHint);

    Harness legend("<F2>");
    // The legend has no page after it, so the hint's place is blank while the Escape hint stays.
    EXPECT_EQ(legend.text(23, 1, 30), std::string(30, ' '));
    EXPECT_EQ(legend.text(23, 66, 10), exitHint);
}

TEST(HelpPages, KeysTurnAndClose)
{
    struct Case {
        const char* name;
        const char* keys;
        Views views;
    };
    const Case cases[] = {
        {"four keys show every page, then the staves", "<F1><@1000>a<@2000>b<@3000>c<@4000>d",
         {"Page 1", "Page 2", "Page 3", "Page 4", "main"}},
        {"Escape on page 4 closes it", "<F1><@1000>a<@2000>b<@3000>c<@4000><Esc>",
         {"Page 1", "Page 2", "Page 3", "Page 4", "main"}},
        {"Escape on page 1 closes at once", "<F1><@1000><Esc>", {"Page 1", "main"}},
        {"Escape on page 2 closes at once", "<F1><@1000>a<@2000><Esc>", {"Page 1", "Page 2", "main"}},
        {"F2 shows page 3 alone; a key closes it", "<F2><@1000>x", {"Page 3", "main"}},
        {"F2 and Escape", "<F2><@1000><Esc>", {"Page 3", "main"}},
        {"F1 on a page turns it", "<F1><@1000><F1><@2000><F2>", {"Page 1", "Page 2", "Page 3"}},
        {"named and modified keys turn pages", "<F1><@1000><F3><@2000><S-Up>", {"Page 1", "Page 2", "Page 3"}},
        {"a stray Escape does not close the next help page", "<Esc><wait><F1>", {"main", "Page 1"}},
        {"an arrow does not turn the page", "<F1><@1000><Right><@2000><Up>", {"Page 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(c.keys);
        EXPECT_EQ(shownViews(h.terminal()), c.views);
        // The keys that turned or closed the pages did nothing in the editor.
        EXPECT_EQ(h.editor().document[0], "");
    }
}

TEST(HelpPages, ClosingLeavesTheEditorAsItWas)
{
    // Started without keys, so that the editor can be set up before the help opens.
    Harness h("");
    // With staff 4 on top, its first cell shows at row 1, column 5. The "x" is one staff (8 rows)
    // and one string further down and 15 columns to the right: row 1 + 8 + 1 = 10, column 5 + 15 =
    // 20, right under the cursor.
    place(h, {.row = 10, .column = 20, .topStaff = 4,
              .cells = {{Tab::cellIndex(4, 0, 0), "7"}, {Tab::cellIndex(5, 1, 15), "x"}}});
    h.run("<F1><@1000>a<@2000>b<@3000>c<@4000>d");
    EXPECT_EQ(shownViews(h.terminal()).back(), "main");
    EXPECT_EQ(h.state().cursorRow, 10);
    EXPECT_EQ(h.state().cursorColumn, 20);
    EXPECT_EQ(h.text(1, 5, 1), "7");
    EXPECT_EQ(h.screen().colourAt(1, 5), Colour::Yellow);
    EXPECT_EQ(h.text(10, 20, 1), "x");
    // The hints are wiped over the full width of the prompt row.
    EXPECT_EQ(h.text(23, 1, 80), std::string(80, ' '));
}

TEST(HelpPages, ArrowsMoveTheEditorCursorWhileAPageIsShown)
{
    Harness h("<F1><@1000><Right><@2000><Right><@3000><Down>");
    EXPECT_EQ(shownViews(h.terminal()).back(), "Page 1");
    EXPECT_EQ(h.state().cursorColumn, 7);
    EXPECT_EQ(h.state().cursorRow, 2);

    h.run("<Esc>");  // Escape means nothing in the editor: nothing to close
    EXPECT_EQ(h.state().cursorColumn, 7);
}

// Home and End find the notes in the tab, not in what the box shows over it.
TEST(HelpPages, HomeAndEndBehindAPageJumpToTheNotes)
{
    Harness h("");
    place(h, {.row = 2, .column = 30, .cells = {{Tab::cellIndex(0, 1, 10), "5"}, {Tab::cellIndex(0, 1, 40), "7"}}});
    h.run("<F1><@1000><End>");
    EXPECT_EQ(h.state().cursorColumn, 45);
    h.run("<@2000><Home><@3000><Home>");
    EXPECT_EQ(h.state().cursorColumn, 5) << "from the note at 15 to the start";
    EXPECT_EQ(shownViews(h.terminal()).back(), "Page 1");
}

TEST(HelpPages, OptionsOpenedFromAPageGoBackToTheHelp)
{
    // F5 keeps its state in the help; once the options close, the help waits
    // for its key again, with Escape now off.
    Harness h("<F1><@1000><F5><@2000>t<@3000><Esc><@4000>x");
    EXPECT_EQ(shownViews(h.terminal()), (Views{"Page 1", "options", "main", "Page 2"}));
    EXPECT_EQ(h.state().solverTolerance, 1);
}

}  // namespace
