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

    void load(const std::string& name)
    {
        session.send("l");
        ASSERT_TRUE(showsAt(23, 1, "Enter Filename:? "));
        session.send(name + "<Enter>");
    }
};

TEST_F(ImportInATerminal, TheOutputOfATabLoadsBackAfterEraseAll)
{
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    session.send("5h7|");
    ASSERT_TRUE(showsAt(1, 5, "5h7|"));
    session.send("<Right>");
    ASSERT_TRUE(showsAt(1, 9, "█"));
    session.send("a x<Enter>");
    ASSERT_TRUE(showsAt(1, 5, "5h7| x"));
    session.send("o");
    ASSERT_TRUE(showsAt(23, 1, "Enter Filename:? "));
    session.send("riff<Enter>");
    ASSERT_TRUE(showsAt(23, 1, "Enter Song Title? "));
    session.send("Riff<Enter>");
    ASSERT_TRUE(showsAt(23, 1, "Enter Artist? "));
    session.send("Anon<Enter>");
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
