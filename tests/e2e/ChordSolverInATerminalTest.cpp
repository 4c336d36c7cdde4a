// The Chord Solver as a user meets it in a real terminal: a chord typed down
// one column in chord mode, "S", the answer, the result, a key; and a chart
// that is missing, damaged or empty.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/TerminalChecks.h"

namespace {

using namespace std::chrono_literals;
using namespace TerminalChecks;

constexpr const char* question = " Is the correct area flashing? (Y/n)";
constexpr int yellow = 14;
constexpr int red = 4;

bool cursorAt(PtySession& session, int row, int column)
{
    return shows(session, row, column, "█");
}

PtySession::Prepare withShippedChart()
{
    return [](const std::filesystem::path& folder) {
        std::filesystem::copy_file(std::filesystem::path(FRETLY_DATA_DIR) / "chdcht.dat", folder / "chdcht.dat");
    };
}

PtySession::Prepare withChart(std::string chart)
{
    return [chart](const std::filesystem::path& folder) {
        std::ofstream(folder / "chdcht.dat", std::ios::binary) << chart;
    };
}

// A row of the result table from its root on (column 8).
std::string tableRow(const std::string& root, const std::string& notes, const std::string& chords)
{
    const auto padded = [](std::string text, int width) { return text + std::string(width - cellsOf(text), ' '); };
    return padded(root, 4) + "│" + padded(notes, 34) + "│ " + padded(chords, 23);
}

// Types a voicing ("x 3 2 0 1 0", low E to high E) down the cursor column of
// the top staff, high E first, in chord mode so that the cursor stays in the
// column; the cursor ends on the low E string, chord mode off again.
void typeVoicing(PtySession& session, const std::vector<std::string>& frets)
{
    session.send("c");
    ASSERT_TRUE(shows(session, 1, 79, "C"));
    for (int row = 1; row <= 6; ++row) {
        const std::string& fret = frets[6 - row];
        if (fret != "x") {
            session.send(fret);
            ASSERT_TRUE(shows(session, row, 5, fret)) << "row " << row;
        }
        if (row < 6) {
            session.send("<Down>");
            ASSERT_TRUE(cursorAt(session, row + 1, 5)) << "row " << row + 1;
        }
    }
    session.send("c");
    ASSERT_TRUE(shows(session, 1, 79, " "));
}

TEST(ChordSolverInATerminal, CMajorTypedSolvedAndGone)
{
    PtySession session({FRETLY_BINARY}, withShippedChart());
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    typeVoicing(session, {"x", "3", "2", "0", "1", "0"});

    session.send("S");
    ASSERT_TRUE(shows(session, 23, 1, question));
    EXPECT_TRUE(session.screen().cell(5, 5).blink) << "the digits of the column flash";
    EXPECT_TRUE(session.screen().cell(1, 5).blink);
    EXPECT_TRUE(session.screen().cell(5, 5).reverse) << "and show where the terminal does not blink";
    EXPECT_EQ(session.screen().pcColour(5, 5), yellow);
    EXPECT_FALSE(session.screen().cell(6, 5).reverse) << "an empty cell stays as it is";
    EXPECT_FALSE(session.screen().cell(23, 2).reverse);
    EXPECT_EQ(session.screen().pcColour(23, 2), yellow);

    session.send("<Esc>");  // does not turn the solver down
    session.readFor(100ms);
    EXPECT_EQ(session.screen().text(23, 1, 36), question);

    session.send("y");
    // The overlay and the boxes below it, as the headless run shows them.
    std::vector<std::string> golden = goldenRows("solver-c-major");
    ASSERT_EQ(golden.size(), 25u);
    for (std::string& row : golden)
        row.erase(row.find_last_not_of(' ') + 1);
    const auto asGolden = [&](const VirtualScreen& screen) {
        for (int row = 1; row <= 22; ++row)
            if (screen.rowText(row) != golden[row - 1])
                return false;
        return true;
    };
    session.waitUntil(asGolden, timeout);
    for (int row = 1; row <= 22; ++row)
        EXPECT_EQ(session.screen().rowText(row), golden[row - 1]) << "row " << row;

    session.send("x");
    ASSERT_TRUE(shows(session, 2, 1, " B |1"));
    EXPECT_TRUE(shows(session, 5, 1, " A |3"));
    EXPECT_FALSE(session.screen().cell(5, 5).blink);
    EXPECT_FALSE(session.screen().cell(5, 5).reverse);
}

TEST(ChordSolverInATerminal, WrapAndSymmetricChords)
{
    struct Case {
        std::vector<std::string> frets;
        std::vector<std::string> rows;  // rows 4, 5, 6 from column 8
    };
    const Case cases[] = {
        {{"x", "0", "2", "2", "1", "0"},
         {tableRow("A", "A(1),C(b3),E(5)", "Am"), tableRow("C", "C(1),E(3),A(6)", "C6"),
          tableRow("E", "E(1),A(4),C(b6)", "")}},
        {{"x", "3", "2", "1", "1", "x"},
         {tableRow("C", "C(1),E(3),G#(b6)", "Caug"), tableRow("E", "E(1),G#(3),C(b6)", "Eaug"),
          tableRow("G#", "G#(1),C(3),E(b6)", "G#aug")}},
    };
    for (const Case& c : cases) {
        PtySession session({FRETLY_BINARY}, withShippedChart());
        ASSERT_TRUE(session.waitForText(helpHint, timeout));
        typeVoicing(session, c.frets);
        session.send("S");
        ASSERT_TRUE(shows(session, 23, 1, question));
        session.send("y");
        for (int row = 4; row <= 6; ++row)
            EXPECT_TRUE(shows(session, row, 8, c.rows[row - 4])) << session.screen().rowText(row);
    }
}

TEST(ChordSolverInATerminal, TheBottomWindowsStaff)
{
    PtySession session({FRETLY_BINARY}, withShippedChart());
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    session.send("5");  // A on the top staff; the cursor moves on
    ASSERT_TRUE(shows(session, 1, 5, "5"));
    session.send("<Left>");
    ASSERT_TRUE(cursorAt(session, 1, 5));
    for (int row = 2; row <= 9; row += row == 6 ? 3 : 1) {
        session.send("<Down>");
        ASSERT_TRUE(cursorAt(session, row, 5)) << "row " << row;
    }
    session.send("c3");  // G on the high E string of the bottom staff
    ASSERT_TRUE(shows(session, 9, 5, "3"));
    session.send("S");
    ASSERT_TRUE(shows(session, 23, 1, question));
    EXPECT_TRUE(session.screen().cell(9, 5).blink);
    EXPECT_FALSE(session.screen().cell(1, 5).blink);
    session.send("y");
    ASSERT_TRUE(shows(session, 4, 8, tableRow("G", "G(1)", "")));
    EXPECT_TRUE(shows(session, 13, 67, "  G"));
    EXPECT_TRUE(shows(session, 5, 8, tableRow("", "", "")));
}

TEST(ChordSolverInATerminal, DecliningNeverOpensTheChart)
{
    PtySession session({FRETLY_BINARY});  // no chart at all
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    session.send("7");
    ASSERT_TRUE(shows(session, 1, 5, "7"));
    session.send("S");
    ASSERT_TRUE(shows(session, 23, 1, question));
    session.send("n");
    ASSERT_TRUE(shows(session, 23, 1, std::string(36, ' ')));
    session.readFor(300ms);
    EXPECT_EQ(session.screen().text(23, 37, 16), std::string(16, ' '));
    EXPECT_TRUE(session.screen().contains(helpHint));
    EXPECT_FALSE(session.screen().contains("╔══Chord Solver"));
}

TEST(ChordSolverInATerminal, AMissingDamagedOrEmptyChart)
{
    struct Case {
        const char* name;
        PtySession::Prepare prepare;
        bool reported;
    };
    const Case cases[] = {
        {"missing", {}, true},
        {"more records counted than there are", withChart("3\r\n1,5,8,0,0,0,\"\"\r\n"), true},
        {"text where a number belongs", withChart("1\r\n1,five,8,0,0,0,\"\"\r\n"), true},
        {"no records", withChart("0\r\n"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtySession session({FRETLY_BINARY}, c.prepare);
        ASSERT_TRUE(session.waitForText(helpHint, timeout));
        session.send("0");  // an open high E
        ASSERT_TRUE(shows(session, 1, 5, "0"));
        session.send("S");
        ASSERT_TRUE(shows(session, 23, 1, question));
        session.send("y");
        if (!c.reported) {
            EXPECT_TRUE(shows(session, 4, 8, tableRow("E", "E(1)", "")));
            continue;
        }
        const std::string message = c.prepare ? "*Bad File Format*" : "*File Not Found*";
        ASSERT_TRUE(shows(session, 23, 37, message));
        EXPECT_EQ(session.screen().pcColour(23, 37), red);
        session.send("k");
        // The message goes and the main screen is back, in whichever order
        // the terminal is given them.
        const std::string blank(message.size(), ' ');
        EXPECT_TRUE(session.waitUntil(
            [&](const VirtualScreen& s) {
                return s.text(23, 37, static_cast<int>(blank.size())) == blank && !s.contains("╔══Chord Solver") &&
                       s.contains(helpHint);
            },
            timeout))
            << session.screen().rowText(1);
        session.send("5");  // editing goes on where the cursor was
        EXPECT_TRUE(shows(session, 1, 6, "5"));
    }
}

}  // namespace
