// Plain-text tabs loaded as a user does it in a real terminal: the tab
// written out with "o" read back, and a posted tab too long for the editor.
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
    ASSERT_TRUE(showsAt(23, 1, std::string(62, ' ')));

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

}  // namespace
