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

    session.send("3h5p3");
    ASSERT_TRUE(shows(session, 1, 5, "3h5p3-"));
    session.send("u");
    ASSERT_TRUE(shows(session, 1, 5, "3h5p--"));
    session.send("U");
    ASSERT_TRUE(shows(session, 1, 5, "3h5p3-"));

    // Arrows act between commands: each is waited for, as a user sees it.
    const auto cursorAt = [&](int column) {
        return session.waitUntil([column](const VirtualScreen& s) { return s.text(1, column, 1) == "█"; }, timeout);
    };
    session.send("<Left>");
    ASSERT_TRUE(cursorAt(9));
    session.send("<Left>");
    ASSERT_TRUE(cursorAt(8));  // on the "p"
    session.send("<Backspace>");
    ASSERT_TRUE(shows(session, 1, 5, "3h-p3-"));
    EXPECT_EQ(session.screen().pcColour(1, 7), 15);
    session.send("<Insert>");
    ASSERT_TRUE(shows(session, 1, 5, "3h--p3-"));
    session.send("D");
    ASSERT_TRUE(shows(session, 1, 5, "3h-p3-"));
    session.send("D");
    ASSERT_TRUE(shows(session, 1, 5, "3hp3--"));
    EXPECT_EQ(session.screen().pcColour(1, 7), 14);

    session.send("u");
    ASSERT_TRUE(shows(session, 1, 5, "3h-p3-"));
    session.send("u");
    ASSERT_TRUE(shows(session, 1, 5, "3h--p3-"));
    session.send("u");
    ASSERT_TRUE(shows(session, 1, 5, "3h-p3-"));
    session.send("u");
    ASSERT_TRUE(shows(session, 1, 5, "3h5p3-"));
    session.send("7");  // undo put the cursor back on the "p"
    ASSERT_TRUE(shows(session, 1, 5, "3h573-"));

    session.send("q");
    ASSERT_TRUE(session.waitForText("Lose all changes? (y/n)", timeout));
    session.send("y");
    EXPECT_EQ(session.waitForExit(timeout), (ExitStatus{0, 0}));
    expectTerminalAsFound(session);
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
