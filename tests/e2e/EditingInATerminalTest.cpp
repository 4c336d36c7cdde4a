// The editor as a user meets it in a real terminal: the main screen as drawn,
// a phrase typed with the arrows, paging and Home and End, and the arrows off
// the edges of the windows.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "e2e/TerminalChecks.h"

namespace {

using namespace std::chrono_literals;
using namespace TerminalChecks;

TEST(MainScreenInATerminal, MatchesTheHeadlessScreenCharacterForCharacter)
{
    PtySession session({FRETLY_BINARY});
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    const VirtualScreen& screen = session.screen();

    const std::vector<std::string> golden = goldenRows("start");
    ASSERT_EQ(golden.size(), 25u);
    for (int row = 2; row <= 22; ++row)
        EXPECT_EQ(screen.rowText(row), golden[row - 1]) << "row " << row;
    // Row 1 but for the cursor cell, which blinks.
    EXPECT_EQ(screen.text(1, 1, 4), golden[0].substr(0, 4));
    EXPECT_EQ(screen.text(1, 6, 69), golden[0].substr(5, 69));

    struct Span {
        const char* what;
        int row, first, last, colour;
    };
    const Span spans[] = {
        {"staff line", 2, 2, 2, 15},   {"staff line", 2, 4, 73, 15}, {"box top", 15, 1, 75, 3},
        {"box side", 19, 54, 54, 3},   {"box bottom", 22, 1, 27, 3}, {"title", 21, 4, 11, 9},
        {"help hint", 22, 28, 48, 14},
    };
    for (const Span& s : spans)
        for (int column = s.first; column <= s.last; ++column)
            ASSERT_EQ(screen.pcColour(s.row, column), s.colour) << s.what << " at row " << s.row << ", column " << column;

    const auto blockAtCursor = [](const VirtualScreen& shown) { return shown.text(1, 5, 1) == "█"; };
    EXPECT_TRUE(session.waitUntil(blockAtCursor, 1s));
}

TEST(EditingInATerminal, PhraseTypedWithArrowsPagingHomeAndEnd)
{
    PtySession session(startedFromShell());
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    const auto shows = [&](int row, int column, const std::string& text) {
        return session.waitUntil([&](const VirtualScreen& s) { return s.text(row, column, static_cast<int>(text.size())) == text; },
                                 timeout);
    };

    session.send("3h5p3");
    ASSERT_TRUE(shows(1, 5, "3h5p3"));
    EXPECT_EQ(session.screen().pcColour(1, 6), 14);

    session.send("<Down>");
    ASSERT_TRUE(session.waitUntil([](const VirtualScreen& s) { return s.text(2, 10, 1) == "█"; }, timeout));
    session.send("7");
    ASSERT_TRUE(shows(2, 10, "7"));

    session.send("<End>");  // nothing but dashes to the right: the last column
    ASSERT_TRUE(session.waitUntil([](const VirtualScreen& s) { return s.text(2, 72, 1) == "█"; }, timeout));
    session.send("9");
    ASSERT_TRUE(shows(2, 72, "9"));

    session.send("<Home>");  // the first note of the string
    ASSERT_TRUE(session.waitUntil([](const VirtualScreen& s) { return s.text(2, 10, 1) == "█"; }, timeout));
    session.send("|");
    ASSERT_TRUE(shows(6, 10, "|"));
    ASSERT_TRUE(shows(1, 5, "3h5p3|"));

    session.send("<PageDown>");
    ASSERT_TRUE(shows(9, 74, "3"));
    EXPECT_EQ(session.screen().text(1, 5, 6), "------");
    EXPECT_EQ(session.screen().text(9, 5, 6), "------");

    session.send("<PageUp>");
    ASSERT_TRUE(shows(9, 74, "2"));
    EXPECT_EQ(session.screen().text(1, 5, 6), "3h5p3|");
    EXPECT_TRUE(shows(2, 72, "9"));

    session.send("q");
    ASSERT_TRUE(session.waitForText("Lose all changes? (y/n)", timeout));
    session.send("y");
    EXPECT_EQ(session.waitForExit(timeout), (ExitStatus{0, 0}));
    expectTerminalAsFound(session);
}

// Off the edge of the bottom window and the top window the cursor goes on to
// the neighbouring staff, and the view pages one staff to show it.
// Keys that come in one write, as a paste or a slow link delivers them, act
// in the order they were typed, every arrow counted.
TEST(EditingInATerminal, ABurstInOneWriteLandsInOrder)
{
    PtySession session({FRETLY_BINARY});
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    session.sendBytes(session.keyBytes("12<Right>3<Down>4<Right><Right><Right>5"));
    EXPECT_TRUE(shows(session, 1, 5, "12-3"));
    EXPECT_TRUE(shows(session, 2, 9, "4---5"));
    session.sendBytes(session.keyBytes("<Right><Right><Right><Right><Right><Right><Right><Right><Right><Right>7"));
    EXPECT_TRUE(shows(session, 2, 24, "7"));
}

// An Escape pressed in the editor is gone: the help opened later stays.
// The digit typed after it (apart, or the two would be Alt and the digit)
// shows that the Escape was handled, and the help turning its page shows
// that it stood open once it had looked for keys.
TEST(EditingInATerminal, AStrayEscapeDoesNotCloseTheNextHelpPage)
{
    PtySession session({FRETLY_BINARY});
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    session.send("<Esc><@300>7");
    ASSERT_TRUE(shows(session, 1, 5, "7"));
    session.send("<F1>");
    ASSERT_TRUE(shows(session, 1, 64, "Page 1"));
    session.send("x");
    EXPECT_TRUE(shows(session, 1, 64, "Page 2"));
}

// A cell holds at most two characters: a work file with a longer one is
// no work file.
TEST(EditingInATerminal, AWorkFileWithALongCellIsRefused)
{
    const std::string cell(500, 'x');
    PtySession session({FRETLY_BINARY}, [&](const std::filesystem::path& folder) {
        std::ofstream(folder / "long.frx") << "FRETLY WORK FILE\r\nversion 1\r\ncell 0 0 0 \"" << cell << "\"\r\nend\r\n";
    });
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    workFileCommand(session, "l", "long", nullptr, std::string(36, ' ') + "*Bad File Format*");
    EXPECT_EQ(session.screen().text(1, 6, 3), "---");
}

TEST(EditingInATerminal, EdgeMovesLandOnTheNeighbouringStaff)
{
    PtySession session({FRETLY_BINARY});
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    const auto cursorAt = [&](int row, int column) {
        return session.waitUntil([&](const VirtualScreen& s) { return s.text(row, column, 1) == "█"; }, timeout);
    };
    // The move off an edge: the staves shown after it, the cursor's place,
    // and a digit typed there to mark it.
    const auto edgeMove = [&](const char* key, const char* top, const char* bottom, int row, int column,
                              const char* digit) {
        session.send(key);
        ASSERT_TRUE(shows(session, 1, 74, top) && shows(session, 9, 74, bottom)) << key;
        ASSERT_TRUE(cursorAt(row, column)) << key;
        session.send(digit);
        ASSERT_TRUE(shows(session, row, column, digit)) << key;
    };
    session.send("c");  // chord mode: the cursor stays where a digit goes
    ASSERT_TRUE(shows(session, 1, 79, "C"));
    for (int row = 2; row <= 14; row += row == 6 ? 3 : 1) {
        session.send("<Down>");
        ASSERT_TRUE(cursorAt(row, 5)) << "row " << row;
    }
    edgeMove("<Down>", "2", "3", 9, 5, "3");  // below staff 2's low E: staff 3's high E

    session.send("<End>");
    ASSERT_TRUE(cursorAt(9, 72));
    edgeMove("<Right>", "3", "4", 9, 5, "4");  // past staff 3's end: the start of staff 4
    EXPECT_TRUE(shows(session, 1, 5, "3"));

    for (int row = 6; row >= 1; row -= 1) {
        session.send("<Up>");
        ASSERT_TRUE(cursorAt(row, 5)) << "row " << row;
    }
    edgeMove("<Up>", "2", "3", 6, 5, "2");    // above staff 3's high E: staff 2's low E
    edgeMove("<Left>", "1", "2", 6, 72, "1");  // before staff 2's start: the end of staff 1
    EXPECT_TRUE(shows(session, 14, 5, "2"));
}

}  // namespace
