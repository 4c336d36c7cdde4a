// The terminal layer as a user meets it: a terminal too small and resized, a
// locale without UTF-8, a terminal with only eight colours.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/TerminalChecks.h"

namespace {

using namespace std::chrono_literals;
using namespace TerminalChecks;

bool showsAt(const VirtualScreen& screen, int row, int column, const std::string& text)
{
    // Reads as many cells as the text has bytes, so it suits ASCII texts only; shows() counts
    // cells instead.
    return screen.text(row, column, static_cast<int>(text.size())) == text;
}

// Takes the help hint in its place as the sign that the main screen is up; the size message leaves
// row 22 blank or absent.
bool showsMainScreen(const VirtualScreen& screen)
{
    return showsAt(screen, 22, 28, helpHint);
}

// The size message: the size needed, then the size the terminal has, on row 1
// with nothing else on the screen.
void expectSizeMessage(const VirtualScreen& screen, const std::string& has)
{
    const std::string line = screen.rowText(1);
    const std::size_t needed = line.find("80 x 25");
    // Fatal, because the search below starts from this position, and npos + 7 would wrap round to
    // 6.
    ASSERT_NE(needed, std::string::npos) << line;
    // The search starts behind the 7 characters of "80 x 25", so the terminal's own size must
    // follow the needed one.
    EXPECT_NE(line.find(has, needed + 7), std::string::npos) << line;
    for (int row = 2; row <= screen.rows(); ++row)
        EXPECT_EQ(screen.rowText(row), "") << "row " << row;
}

// The looser form for waiting: both sizes somewhere on row 1, in either order. expectSizeMessage
// then checks the order and the blank rows.
bool showsSizeMessage(const VirtualScreen& screen, const std::string& has)
{
    const std::string line = screen.rowText(1);
    return line.find("80 x 25") != std::string::npos && line.find(has) != std::string::npos;
}

TEST(TerminalTooSmall, SaysTheSizesKeepsTheKeysAndDrawsOnceBigEnough)
{
    // The message gives columns first, so 20 rows by 60 columns reads "60 x 20"; resize() takes
    // rows first.
    PtySession session({FRETLY_BINARY}, TerminalOptions{.rows = 20, .columns = 60});
    ASSERT_TRUE(session.waitUntil([](const VirtualScreen& s) { return showsSizeMessage(s, "60 x 20"); }, timeout));
    expectSizeMessage(session.screen(), "60 x 20");
    EXPECT_TRUE(session.screen().altScreen());

    session.send("7");
    session.readFor(200ms);  // the key must wait, and nothing be drawn meanwhile
    expectSizeMessage(session.screen(), "60 x 20");

    // One short of the height is still too small, and the message says so.
    session.resize(24, 80);
    ASSERT_TRUE(session.waitUntil([](const VirtualScreen& s) { return showsSizeMessage(s, "80 x 24"); }, timeout));
    expectSizeMessage(session.screen(), "80 x 24");

    session.resize(25, 80);
    ASSERT_TRUE(session.waitUntil(showsMainScreen, timeout));
    EXPECT_EQ(session.screen().text(1, 1, 4), " E +");
    EXPECT_EQ(session.screen().text(15, 1, 12), "╔══Legend═══");
    // The key sent while the terminal was too small must now land in the first cell. It may be
    // drawn after the help hint, so it is waited for.
    EXPECT_TRUE(session.waitUntil([](const VirtualScreen& s) { return showsAt(s, 1, 5, "7"); }, timeout))
        << session.screen().rowText(1);
}

TEST(TerminalResized, ShrunkWhileEditingAndGrownAgainIsRepaintedWhole)
{
    PtySession session({FRETLY_BINARY});
    ASSERT_TRUE(session.waitUntil(showsMainScreen, timeout));
    session.send("3h5");
    ASSERT_TRUE(session.waitUntil([](const VirtualScreen& s) { return showsAt(s, 1, 5, "3h5"); }, timeout));
    // Taken before shrinking, without the blinking cursor in column 8; both later sizes are
    // compared with it.
    const Snapshot before(session.screen(), 1, 8);

    session.resize(20, 70);
    ASSERT_TRUE(session.waitUntil([](const VirtualScreen& s) { return showsSizeMessage(s, "70 x 20"); }, timeout));
    expectSizeMessage(session.screen(), "70 x 20");

    session.resize(25, 80);
    ASSERT_TRUE(session.waitUntil(showsMainScreen, timeout));
    // The help hint alone does not prove the repaint complete, so this waits for the remaining
    // cells too.
    expectRepaintedAs(session, before);
    EXPECT_EQ(session.screen().text(1, 5, 3), "3h5");

    // Bigger than needed: the same screen at the top-left, the rest blank.
    session.resize(30, 100);
    // On 30 rows of 100 columns, columns 81 to 100 must be blank on each row and rows 26 to 30
    // wholly empty.
    const auto sameAtTopLeft = [&](const VirtualScreen& s) {
        for (int row = 1; row <= s.rows(); ++row)
            if (s.text(row, 81, 20) != std::string(20, ' ') || (row > 25 && !s.rowText(row).empty()))
                return false;
        return before.shownOn(s);
    };
    EXPECT_TRUE(session.waitUntil(sameAtTopLeft, timeout));
}

// Over a slow link the bytes of one key can come apart: a short gap after
// the Escape byte still makes one key, not Escape and two characters.
TEST(KeysOverASlowLink, AnEscapeSequenceSplitAfterItsEscapeByteIsOneKey)
{
    PtySession session({FRETLY_BINARY});
    ASSERT_TRUE(session.waitUntil(showsMainScreen, timeout));
    // Asked for once the main screen is up, so that the bytes fit the cursor key mode the editor
    // has set.
    const std::string down = session.keyBytes("<Down>");
    ASSERT_EQ(down.front(), '\033');

    session.sendBytes(down.substr(0, 1));
    // The pause keeps the two writes apart, so that the editor can read the Escape byte before the
    // rest arrives.
    session.readFor(50ms);
    session.sendBytes(down.substr(1));

    // One Down moves the cursor from row 1 to row 2 in the same column.
    EXPECT_TRUE(session.waitUntil([](const VirtualScreen& s) { return s.text(2, 5, 1) == "█"; }, timeout));
    EXPECT_EQ(session.screen().text(1, 6, 2), "--") << "taken as Escape and characters";
}

TEST(TerminalWithoutUtf8, DrawsPlainAsciiStandIns)
{
    PtySession session({FRETLY_BINARY}, TerminalOptions{.locale = "C"});
    ASSERT_TRUE(session.waitUntil(showsMainScreen, timeout));
    // The block cursor (219) too, once it shows.
    ASSERT_TRUE(session.waitUntil([](const VirtualScreen& s) { return showsAt(s, 1, 5, "#"); }, timeout))
        << session.screen().rowText(1);
    const VirtualScreen& screen = session.screen();

    EXPECT_EQ(screen.text(15, 1, 12), "+==Legend===");
    EXPECT_EQ(screen.text(16, 1, 1), "|");
    EXPECT_EQ(screen.text(16, 33, 1), "|");
    EXPECT_EQ(screen.text(1, 1, 4), " E +");
    for (int row = 1; row <= screen.rows(); ++row)
        for (int column = 1; column <= screen.columns(); ++column) {
            // One byte for each cell: a box character in UTF-8 takes three, and an empty text
            // fails as well.
            const std::string text = screen.cell(row, column).text;
            ASSERT_EQ(text.size(), 1u) << "row " << row << ", column " << column << ": " << text;
            // The cast matters where char is signed: a byte from 0x80 up would be negative there
            // and pass the comparison.
            ASSERT_LT(static_cast<unsigned char>(text[0]), 0x80) << "row " << row << ", column " << column;
        }
}

// Asks tput for the colour count of a terminal type; -1 when the command cannot be started or
// prints no number.
int coloursOfTerminalType(const char* type)
{
    const std::string command = std::string("tput -T ") + type + " colors";
    // The deleter closes the pipe on each return; unique_ptr does not call it for a null pointer.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    int colours = -1;
    if (pipe == nullptr || std::fscanf(pipe.get(), "%d", &colours) != 1)
        return -1;
    return colours;
}

TEST(TerminalWithEightColours, ShowsBrightColoursAsBold)
{
    // The count comes from the machine's terminal database, so it is checked first: with more
    // colours, bright ones need not be shown as bold.
    ASSERT_EQ(coloursOfTerminalType("xterm"), 8) << "this test needs xterm to have eight colours";
    PtySession session({FRETLY_BINARY}, TerminalOptions{.term = "xterm"});
    ASSERT_TRUE(session.waitUntil(showsMainScreen, timeout));
    const VirtualScreen& screen = session.screen();

    struct Span {
        const char* what;
        int row, first, last;
        int colour;  // one of the eight
        bool bold;
    };
    // A bright colour is its dark one plus 8, shown here as the dark number in bold: the help
    // hint's 14 becomes 6 and bold, while plain cyan stays 3 without bold.
    const Span spans[] = {
        {"staff line (white)", 2, 4, 73, 7, true},      {"staff number (light cyan)", 1, 74, 74, 3, true},
        {"help hint (yellow)", 22, 28, 48, 6, true},    {"title (light blue)", 21, 4, 11, 1, true},
        {"box frame (cyan)", 15, 1, 75, 3, false},      {"box side (cyan)", 19, 54, 54, 3, false},
    };
    // Both ends of a span count: columns 28 to 48 are the 21 characters of the help hint.
    for (const Span& s : spans)
        for (int column = s.first; column <= s.last; ++column) {
            ASSERT_EQ(screen.pcColour(s.row, column), s.colour) << s.what << " at row " << s.row << ", column " << column;
            ASSERT_EQ(screen.cell(s.row, column).bold, s.bold) << s.what << " at row " << s.row << ", column " << column;
        }
}

}  // namespace
