// A selection as a user makes it in a real terminal: drawn in reverse video,
// copied, put in elsewhere and raised two semitones; then two chords typed
// in one line each.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "e2e/TerminalChecks.h"

namespace {

using namespace TerminalChecks;

bool reversed(const VirtualScreen& screen, int firstRow, int column)
{
    for (int row = firstRow; row < firstRow + 6; ++row)
        if (!screen.cell(row, column).reverse)
            return false;
    return true;
}

// The texts the bottom staff's six strings show from the column on, high E first.
auto shownInBottomStaff(int column, std::array<std::string, 6> texts)
{
    return [=](const VirtualScreen& s) {
        for (int string = 0; string < 6; ++string)
            if (s.text(9 + string, column, static_cast<int>(texts[string].size())) != texts[string])
                return false;
        return true;
    };
}

TEST(SelectionInATerminal, CopyInsertTransposeAndTypeChords)
{
    PtySession session({FRETLY_BINARY});
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    // Arrows act between commands: each is waited for, as a user sees it.
    const auto cursorAt = [&](const char* key, int row, int column) {
        session.send(key);
        return session.waitUntil([=](const VirtualScreen& s) { return s.text(row, column, 1) == "█"; }, timeout);
    };

    session.send("3h5");
    ASSERT_TRUE(shows(session, 1, 5, "3h5-"));
    ASSERT_TRUE(cursorAt("<Home>", 1, 5));
    session.send("v");
    ASSERT_TRUE(session.waitForText("[c] Copy  [x] Cut  [+]/[-] Transpose  [Esc] Done", timeout));
    ASSERT_TRUE(cursorAt("<Right>", 1, 6));
    ASSERT_TRUE(cursorAt("<Right>", 1, 7));
    ASSERT_TRUE(session.waitUntil([](const VirtualScreen& s) { return reversed(s, 1, 5) && reversed(s, 1, 6); },
                                  timeout));
    EXPECT_FALSE(session.screen().cell(1, 8).reverse);
    EXPECT_FALSE(session.screen().cell(9, 5).reverse) << "the other staff is not selected";
    EXPECT_EQ(session.screen().pcColour(1, 5), 14) << "a selected note keeps its colour";

    session.send("c");
    ASSERT_TRUE(session.waitUntil([](const VirtualScreen& s) { return !s.cell(1, 5).reverse; }, timeout));
    EXPECT_TRUE(shows(session, 23, 1, std::string(48, ' ')));

    // To the bottom staff, which "i" fills from the cursor on.
    for (const int row : {2, 3, 4, 5, 6, 9})
        ASSERT_TRUE(cursorAt("<Down>", row, 7));
    session.send("i");
    ASSERT_TRUE(shows(session, 9, 5, "--"));
    ASSERT_TRUE(session.waitUntil([](const VirtualScreen& s) { return s.text(9, 8, 3) == "h5-"; }, timeout));

    session.send("v");
    ASSERT_TRUE(session.waitForText("[c] Copy", timeout));
    ASSERT_TRUE(cursorAt("<Right>", 9, 8));
    ASSERT_TRUE(cursorAt("<Right>", 9, 9));
    session.send("+");
    ASSERT_TRUE(shows(session, 9, 7, "4h"));
    session.send("+");
    ASSERT_TRUE(shows(session, 9, 7, "5h"));
    ASSERT_TRUE(session.waitUntil([](const VirtualScreen& s) { return s.text(9, 9, 1) == "7" && s.cell(9, 9).reverse; },
                                  timeout));
    session.send("<Esc>");
    ASSERT_TRUE(session.waitUntil([](const VirtualScreen& s) { return !s.cell(9, 7).reverse; }, timeout));

    ASSERT_TRUE(cursorAt("<Right>", 9, 10));
    session.send("k");
    ASSERT_TRUE(session.waitForText("Enter Chord?", timeout));
    session.send("x32010<Enter>");
    ASSERT_TRUE(session.waitUntil(shownInBottomStaff(10, {"0", "1", "0", "2", "3", "-"}), timeout));
    session.send("k");
    ASSERT_TRUE(session.waitForText("Enter Chord?", timeout));
    session.send("8 10 10 9 8 8<Enter>");
    ASSERT_TRUE(session.waitUntil(shownInBottomStaff(11, {"8-", "8-", "9-", "10", "10", "8-"}), timeout));
}

}  // namespace
