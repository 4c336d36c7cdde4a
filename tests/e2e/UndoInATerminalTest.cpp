// Undo and redo, Backspace, Insert and "D" as a user types them in a real
// terminal.
#include <gtest/gtest.h>

#include "e2e/TerminalChecks.h"

namespace {

using namespace TerminalChecks;

TEST(UndoInATerminal, TypingUndoRedoBackspaceInsertAndDelete)
{
    PtySession session(startedFromShell());
    ASSERT_TRUE(session.waitForText(helpHint, timeout));

    // Each key typed and the string it leaves on the top staff's high E line.
    const auto typed = [&](const char* keys, const std::string& line) {
        session.send(keys);
        return shows(session, 1, 5, line);
    };
    // Arrows act between commands: each is waited for, as a user sees it.
    const auto cursorAt = [&](const char* arrow, int column) {
        session.send(arrow);
        return session.waitUntil([column](const VirtualScreen& s) { return s.text(1, column, 1) == "█"; }, timeout);
    };

    ASSERT_TRUE(typed("3h5p3", "3h5p3-"));
    ASSERT_TRUE(typed("u", "3h5p--"));
    ASSERT_TRUE(typed("U", "3h5p3-"));

    ASSERT_TRUE(cursorAt("<Left>", 9));
    ASSERT_TRUE(cursorAt("<Left>", 8));  // on the "p"
    ASSERT_TRUE(typed("<Backspace>", "3h-p3-"));
    EXPECT_EQ(session.screen().pcColour(1, 7), 15);
    ASSERT_TRUE(typed("<Insert>", "3h--p3-"));
    ASSERT_TRUE(typed("D", "3h-p3-"));
    ASSERT_TRUE(typed("D", "3hp3--"));
    EXPECT_EQ(session.screen().pcColour(1, 7), 14);

    ASSERT_TRUE(typed("u", "3h-p3-"));
    ASSERT_TRUE(typed("u", "3h--p3-"));
    ASSERT_TRUE(typed("u", "3h-p3-"));
    ASSERT_TRUE(typed("u", "3h5p3-"));
    ASSERT_TRUE(typed("7", "3h573-"));  // undo put the cursor back on the "p"

    session.send("q");
    ASSERT_TRUE(session.waitForText("Lose all changes? (y/n)", timeout));
    session.send("y");
    EXPECT_EQ(session.waitForExit(timeout), (ExitStatus{0, 0}));
    expectTerminalAsFound(session);
}

TEST(UndoInATerminal, InsertOnAFullStaffSaysSoUntilTheNextKey)
{
    PtySession session({FRETLY_BINARY});
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    session.send("<End>");
    ASSERT_TRUE(session.waitUntil([](const VirtualScreen& s) { return s.text(1, 72, 1) == "█"; }, timeout));
    session.send("9");
    ASSERT_TRUE(shows(session, 1, 72, "9"));
    session.send("<Home>");
    ASSERT_TRUE(session.waitUntil([](const VirtualScreen& s) { return s.text(1, 5, 1) == "█"; }, timeout));
    session.send("<Insert>");
    ASSERT_TRUE(session.waitForText("Staff is full", timeout));
    session.send("4");
    ASSERT_TRUE(shows(session, 1, 5, "4"));
    EXPECT_TRUE(shows(session, 23, 1, std::string(13, ' ')));
    EXPECT_EQ(session.screen().text(1, 72, 1), "9");
}

TEST(UndoInATerminal, EraseAllAnsweredYesIsUndone)
{
    PtySession session({FRETLY_BINARY});
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    session.send("57|");
    ASSERT_TRUE(shows(session, 1, 5, "57|-"));
    session.send("e");
    ASSERT_TRUE(session.waitForText("Lose all changes? (y/n)", timeout));
    session.send("y");
    ASSERT_TRUE(shows(session, 1, 5, "----"));
    session.send("u");
    ASSERT_TRUE(shows(session, 1, 5, "57|-"));
    EXPECT_EQ(session.screen().text(6, 7, 1), "|");
}

}  // namespace
