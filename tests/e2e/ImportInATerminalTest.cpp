// Plain-text tabs loaded as a user does it in a real terminal: the tab
// written out with "o" read back, a posted tab too long for the editor, and
// posted tabs with text after their closing bars and palm-mute lines.
#include <sstream>

#include <gtest/gtest.h>

#include "e2e/TerminalChecks.h"
#include "support/TabFixtures.h"
#include "support/WorkingFolder.h"

namespace {

using namespace TerminalChecks;

class ImportInATerminal : public ::testing::Test {
protected:
    PtySession session{{FRETLY_BINARY}};

    bool showsAt(int row, int column, const std::string& text) { return shows(session, row, column, text); }

    // Types the keys and waits until the screen shows what they did.
    void type(const std::string& keys, int row, int column, const std::string& shown)
    {
        session.send(keys);
        ASSERT_TRUE(showsAt(row, column, shown));
    }

    // Waits for the prompt on row 23 and types the answer.
    void answer(const std::string& prompt, const std::string& reply)
    {
        ASSERT_TRUE(showsAt(23, 1, prompt));
        session.send(reply + "<Enter>");
    }

    void load(const std::string& name)
    {
        session.send("l");
        answer("Enter Filename:? ", name);
    }
};

TEST_F(ImportInATerminal, TheOutputOfATabLoadsBackAfterEraseAll)
{
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    type("5h7|", 1, 5, "5h7|");
    type("<Right>", 1, 9, "█");
    type("a x<Enter>", 1, 5, "5h7| x");
    session.send("o");
    answer("Enter Filename:? ", "riff");
    answer("Enter Song Title? ", "Riff");
    answer("Enter Artist? ", "Anon");
    ASSERT_TRUE(showsAt(23, 1, "Wrote riff.tab (staff 1)"));

    session.send("e");
    ASSERT_TRUE(session.waitForText("Lose all changes? (y/n)", timeout));
    session.send("y");
    ASSERT_TRUE(showsAt(1, 5, "-----"));

    load("riff.tab");
    ASSERT_TRUE(showsAt(19, 59, "riff.tab"));
    EXPECT_TRUE(showsAt(1, 6, "h7| x-"));  // the cursor blinks in the first column
    EXPECT_TRUE(showsAt(2, 5, "---|--"));
    EXPECT_TRUE(showsAt(6, 5, "---|-"));
}

TEST_F(ImportInATerminal, APostedTabOfManyStavesIsCutToTwenty)
{
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    std::string staves;
    for (int staff = 0; staff < 21; ++staff)
        staves += TabFixtures::bytes("posted-pipes.txt");
    putFile(session.folder() / "long.txt", staves);

    load("long.txt");
    ASSERT_TRUE(showsAt(23, 1, "Tab cut to 20 staves"));
    EXPECT_TRUE(showsAt(13, 5, "-3h5-"));
    session.send("<PageDown>");
    EXPECT_TRUE(showsAt(23, 1, std::string(62, ' ')));
    EXPECT_TRUE(showsAt(1, 74, "2"));
    EXPECT_TRUE(showsAt(5, 5, "-3h5-"));
}

// Repeat counts and "let ring" after the closing bars, and palm-mute lines
// above the staves: every staff lands in the cells the reader's fixtures give.
TEST_F(ImportInATerminal, PostedTabsWithRepeatsAndPalmMutesLoadEveryStaff)
{
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    putFile(session.folder() / "posted.txt",
            TabFixtures::bytes("posted-repeats.txt") + "\n" + TabFixtures::bytes("posted-palm-mute.txt"));
    // The string lines expected, staff by staff: label, 68 cells, border.
    std::vector<std::string> lines;
    std::istringstream expected(TabFixtures::bytes("posted-repeats.expected") +
                                TabFixtures::bytes("posted-palm-mute.expected"));
    for (std::string line; std::getline(expected, line);)
        if (line.size() > 70)
            lines.push_back(line.substr(3, 68));
    ASSERT_EQ(lines.size(), 5u * 6);

    load("posted.txt");
    ASSERT_TRUE(showsAt(19, 59, "posted.txt"));
    EXPECT_TRUE(showsAt(1, 6, lines[0].substr(1)));  // the cursor blinks in the first column
    for (int string = 1; string < 6; ++string)
        EXPECT_TRUE(showsAt(1 + string, 5, lines[string])) << "staff 1, string " << string;
    for (int staff = 1; staff < 5; ++staff) {
        if (staff > 1) {
            session.send("<PageDown>");
            ASSERT_TRUE(showsAt(9, 74, std::to_string(staff + 1)));
        }
        for (int string = 0; string < 6; ++string)
            EXPECT_TRUE(showsAt(9 + string, 5, lines[staff * 6 + string])) << "staff " << staff + 1 << ", string " << string;
    }
}

}  // namespace
