// The tuning as a real terminal shows it: drop D's low string labelled D in
// both windows, Eb tuning's flats in column 3, the capo between the windows.
#include <gtest/gtest.h>

#include "e2e/TerminalChecks.h"

namespace {

using namespace TerminalChecks;

// Answers three "T" prompts in one session, each starting from the tuning the one before left. The
// prompts are asserted, since keys sent without one would not be read as a tuning; most labels are
// only expected, so one wrong row does not hide the others. The refused "drop q" must leave the Eb
// label on row 6.
TEST(TuningInATerminal, LabelsOfDropDAndOfEbTuning)
{
    PtySession session({FRETLY_BINARY});
    ASSERT_TRUE(session.waitForText(helpHint, timeout));

    session.send("T");
    ASSERT_TRUE(shows(session, 23, 1, "Enter Tuning? "));
    session.send("drop d<Enter>");
    ASSERT_TRUE(shows(session, 6, 1, " D +---"));
    EXPECT_TRUE(shows(session, 14, 1, " D +---"));
    EXPECT_TRUE(shows(session, 1, 1, " E +"));
    EXPECT_TRUE(shows(session, 5, 1, " A |---"));
    EXPECT_TRUE(shows(session, 7, 1, std::string(20, ' ')));
    EXPECT_EQ(session.screen().pcColour(6, 2), 15);

    session.send("T");
    ASSERT_TRUE(shows(session, 23, 1, "Enter Tuning? "));
    session.send("Eb Ab Db Gb Bb Eb capo 3<Enter>");
    // Typed from the low string up but drawn with the high string on top, so the labels run
    // backwards: string 5 is row 6 and row 14.
    const char* labels[] = {" Eb+---", " Bb|---", " Gb|---", " Db|---", " Ab|---", " Eb+---"};
    for (int string = 0; string < 6; ++string) {
        EXPECT_TRUE(shows(session, 1 + string, 1, labels[string])) << "row " << 1 + string;
        EXPECT_TRUE(shows(session, 9 + string, 1, labels[string])) << "row " << 9 + string;
    }
    EXPECT_TRUE(shows(session, 7, 1, "    Capo 3   "));
    EXPECT_TRUE(shows(session, 23, 1, std::string(62, ' ')));

    session.send("T");
    ASSERT_TRUE(shows(session, 23, 1, "Enter Tuning? "));
    session.send("drop q<Enter>");
    EXPECT_TRUE(shows(session, 23, 1, "Unknown tuning"));
    EXPECT_TRUE(shows(session, 6, 1, " Eb+---"));
}

}  // namespace
