#include <gtest/gtest.h>

#include <signal.h>
#include <string.h>

#include "e2e/TerminalChecks.h"

namespace {

using namespace std::chrono_literals;
using namespace TerminalChecks;

TEST(FretlyInATerminal, DrawsTheMainScreenAtTheTopLeftAndBlinks)
{
    PtySession session({FRETLY_BINARY});
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    const VirtualScreen& screen = session.screen();

    EXPECT_TRUE(screen.altScreen());
    EXPECT_FALSE(screen.cursorVisible());
    EXPECT_EQ(session.keyBytes("<Up>"), "\033OA") << "cursor keys not in application mode";
    EXPECT_EQ(screen.text(1, 1, 4), " E +");
    EXPECT_EQ(screen.text(1, 73, 1), "+");
    EXPECT_EQ(screen.text(1, 74, 1), "1");
    EXPECT_EQ(screen.text(9, 74, 1), "2");
    EXPECT_EQ(screen.text(15, 1, 12), "╔══Legend═══");
    EXPECT_EQ(screen.text(22, 28, 21), helpHint);

    struct Place {
        int row, column, colour;
    };
    for (const auto [row, column, colour] :
         {Place{1, 2, 15}, Place{1, 74, 11}, Place{15, 1, 3}, Place{21, 4, 9}, Place{22, 28, 14}})
        EXPECT_EQ(screen.pcColour(row, column), colour) << "at row " << row << ", column " << column;

    const auto showsAtCursor = [](const char* text) {
        return [text](const VirtualScreen& shown) { return shown.text(1, 5, 1) == text; };
    };
    EXPECT_TRUE(session.waitUntil(showsAtCursor("█"), 1s));
    EXPECT_TRUE(session.waitUntil(showsAtCursor("-"), 1s));
}

TEST(FretlyInATerminal, QuitsWithStatusZeroLeavingTheTerminalAsFound)
{
    PtySession session(startedFromShell());
    ASSERT_TRUE(session.waitForText(helpHint, timeout));

    session.send("q");
    ASSERT_TRUE(session.waitForText("Lose all changes? (y/n)", timeout));
    EXPECT_EQ(session.screen().text(23, 1, 24), "Lose all changes? (y/n) ");
    session.send("y");

    EXPECT_EQ(session.waitForExit(timeout), (ExitStatus{0, 0}));
    expectTerminalAsFound(session);
}

TEST(FretlyInATerminal, SigtermSighupAndSigintLeaveTheTerminalAsFoundAndEndTheProgram)
{
    for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(sigdescr_np(number));
        PtySession session(startedFromShell());
        ASSERT_TRUE(session.waitForText(helpHint, timeout));

        session.signal(number);

        EXPECT_EQ(session.waitForExit(timeout), (ExitStatus{0, number})) << "not ended by the signal";
        expectTerminalAsFound(session);
    }
}

}  // namespace
