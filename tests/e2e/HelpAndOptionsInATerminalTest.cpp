// The help pages and the options screen as a user meets them in a real
// terminal: F1 through every page and back, F2, and F5 with "t", "c" and
// Escape.
#include <gtest/gtest.h>

#include "e2e/TerminalChecks.h"

namespace {

using namespace TerminalChecks;

constexpr int magenta = 5;
constexpr int green = 2;
constexpr int yellow = 14;
constexpr int brightWhite = 15;

// The staves are back: the second row of the top staff.
const char* const staffRow = " B |---";

// The whole box with this page's title, and the Escape hint on row 23.
bool showsPage(PtySession& session, const std::string& page)
{
    return shows(session, 1, 1, "   ╔══Fretly Help══") && shows(session, 1, 64, page + "══╗") &&
           shows(session, 14, 1, "   ╚═══") && shows(session, 23, 66, "[Esc]-Exit");
}

TEST(HelpInATerminal, F1ThroughEveryPageAndBackToTheStaves)
{
    PtySession session({FRETLY_BINARY});
    ASSERT_TRUE(session.waitForText(helpHint, timeout));

    session.send("<F1>");
    ASSERT_TRUE(showsPage(session, "Page 1"));
    const VirtualScreen& screen = session.screen();
    EXPECT_EQ(screen.rowText(2), "   ║                           *Useful Edit keys*                      ║");
    EXPECT_EQ(screen.rowText(4), "   ║  [PGUP] - Jump backward 1 staff                                   ║");
    EXPECT_EQ(screen.text(23, 1, 30), " Press Any key for Next Screen");
    EXPECT_EQ(screen.text(23, 66, 10), "[Esc]-Exit");
    EXPECT_EQ(screen.pcColour(1, 4), magenta);
    EXPECT_EQ(screen.pcColour(4, 4), magenta);
    EXPECT_EQ(screen.pcColour(2, 33), green);
    EXPECT_EQ(screen.pcColour(4, 8), brightWhite);
    EXPECT_EQ(screen.pcColour(4, 72), magenta);
    EXPECT_TRUE(screen.contains(helpHint));  // the boxes under the staves stay

    session.send("x");
    ASSERT_TRUE(showsPage(session, "Page 2"));
    EXPECT_TRUE(shows(session, 4, 6, "    [s] "));

    session.send("<F1>");  // off inside the help: it turns the page like any key
    ASSERT_TRUE(showsPage(session, "Page 3"));
    EXPECT_TRUE(shows(session, 13, 6, "    [a] "));

    session.send(" ");
    ASSERT_TRUE(showsPage(session, "Page 4"));
    EXPECT_TRUE(shows(session, 3, 6, "    [T] - Tuning"));

    session.send("q");
    ASSERT_TRUE(shows(session, 2, 1, staffRow));
    EXPECT_TRUE(shows(session, 23, 1, std::string(80, ' ')));

    // Escape closes at once; F2 shows the legend page alone.
    session.send("<F1>");
    ASSERT_TRUE(showsPage(session, "Page 1"));
    session.send("<Esc>");
    ASSERT_TRUE(shows(session, 2, 1, staffRow));
    session.send("<F2>");
    ASSERT_TRUE(showsPage(session, "Page 3"));
    EXPECT_TRUE(shows(session, 23, 1, std::string(30, ' ')));
    session.send("x");  // the legend is one page
    ASSERT_TRUE(shows(session, 2, 1, staffRow));
}

TEST(OptionsInATerminal, ToleranceAndChordModeChangedThenEscape)
{
    PtySession session({FRETLY_BINARY});
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    const VirtualScreen& screen = session.screen();

    session.send("<F5>");
    ASSERT_TRUE(session.waitForText("*Set Options*", timeout));
    EXPECT_TRUE(showsPage(session, "Page 1"));
    EXPECT_EQ(screen.text(3, 34, 3), " 3 ");
    EXPECT_EQ(screen.text(7, 22, 8), "Disabled");
    EXPECT_EQ(screen.pcColour(3, 35), yellow);
    EXPECT_EQ(screen.pcColour(7, 22), yellow);
    EXPECT_EQ(screen.text(23, 1, 34), " Press [t] or [c] to change option");
    EXPECT_EQ(screen.text(23, 66, 10), "[Esc]-Exit");

    session.send("t");
    ASSERT_TRUE(shows(session, 3, 34, " 1 "));
    session.send("c");
    ASSERT_TRUE(shows(session, 7, 22, "Enabled "));
    session.send("<Esc>");
    ASSERT_TRUE(shows(session, 2, 1, staffRow));
    EXPECT_EQ(screen.text(1, 79, 1), "C");

    // Chord mode: the cursor stays, so the second digit replaces the first.
    session.send("7");
    ASSERT_TRUE(shows(session, 1, 5, "7"));
    session.send("8");
    ASSERT_TRUE(shows(session, 1, 5, "8"));
    EXPECT_EQ(screen.text(1, 6, 1), "-");

    session.send("q");
    ASSERT_TRUE(session.waitForText("Lose all changes? (y/n)", timeout));
    session.send("y");
    EXPECT_EQ(session.waitForExit(timeout), (ExitStatus{0, 0}));
}

}  // namespace
