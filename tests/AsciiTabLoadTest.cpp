// Load ("l") of a plain-text tab through the keys: its staves shown from
// the start, the question before notes are lost, the report of a tab cut
// to 20 staves, and a tab for another number of strings refused.
#include <gtest/gtest.h>

#include "support/FailureReports.h"
#include "support/Fixtures.h"
#include "support/ShownViews.h"
#include "support/TabFixtures.h"
#include "support/WorkingFolder.h"

namespace {

class AsciiTabLoad : public ::testing::Test {
protected:
    WorkingFolder folder{""};
};

std::string blankPromptRow()
{
    return std::string(TextScreen::Columns, ' ');
}

TEST_F(AsciiTabLoad, AStaffOfThePostedTabShowsFromTheStartAfterTheQuestion)
{
    putFile("riff.txt", TabFixtures::bytes("posted-pipes.txt"));
    Harness h("");
    place(h, {.row = 12, .column = 40, .topStaff = 6, .cells = {{Tab::cellIndex(6, 0, 0), "9"}}});
    h.state().solverTolerance = 1;
    h.run("l<wait>riff.txt<Enter><wait>y");
    EXPECT_TRUE(promptRowEverShows(h.terminal(), "Lose all changes? (y/n)"));
    EXPECT_EQ(h.editor().document[Tab::cellIndex(6, 0, 0)], "");
    EXPECT_EQ(h.editor().document[Tab::cellIndex(0, 0, 7)], "0");
    EXPECT_EQ(h.editor().document[Tab::cellIndex(1, 4, 2)], "h");
    EXPECT_EQ(h.state().topStaff, 0);
    EXPECT_EQ(h.state().bottomStaff, 1);
    EXPECT_EQ(h.state().cursorRow, 1);
    EXPECT_EQ(h.state().cursorColumn, 5);
    EXPECT_EQ(h.state().solverTolerance, 1);
    EXPECT_EQ(h.state().currentFileName, "riff.txt");
    EXPECT_EQ(h.text(1, 1, 36), " E +-------0---------|-------3------");
    EXPECT_EQ(h.text(13, 5, 8), "-3h5----");
    EXPECT_EQ(h.text(23, 1, 80), blankPromptRow());
    EXPECT_EQ(folder.listing(), "riff.txt\n");
}

TEST_F(AsciiTabLoad, TheCutIsReportedUntilTheNextKey)
{
    std::string text;
    for (int staff = 0; staff < 25; ++staff)
        text += "e|-" + std::to_string(staff) + "-|\r\nB|---|\r\nG|---|\r\nD|---|\r\nA|---|\r\nE|---|\r\n\r\n";
    putFile("long.tab", text);
    Harness h("l<wait>long.tab<Enter>");
    EXPECT_EQ(h.text(23, 1, 80), "Tab cut to 20 staves" + std::string(60, ' '));
    EXPECT_EQ(h.editor().document[Tab::cellIndex(19, 0, 1)], "1");
    EXPECT_EQ(h.editor().document[Tab::cellIndex(19, 0, 2)], "9");
    EXPECT_EQ(h.text(1, 6, 1), "0");


    // The key that dismisses the report is dropped, as one that ends a
    // dialogue is; the next one is a command again.
    Harness dismissed("l<wait>long.tab<Enter><wait>5");
    EXPECT_EQ(dismissed.text(23, 1, 80), blankPromptRow());
    EXPECT_EQ(dismissed.editor().document[0], "");
    Harness typed("l<wait>long.tab<Enter><wait>5<wait>5");
    EXPECT_EQ(typed.editor().document[0], "5");
    Harness paged("l<wait>long.tab<Enter><wait><PageDown>");  // a global key acts once the report is gone
    EXPECT_EQ(paged.text(23, 1, 80), blankPromptRow());
    EXPECT_EQ(paged.state().topStaff, 1);
}

// A tab for another number of strings is refused whole: no staff of it is
// loaded, and the tab, view and file name stay as they were.
TEST_F(AsciiTabLoad, ATabForAnotherStringCountIsABadFileAndLeavesTheTab)
{
    for (const char* name : {"strings-4.txt", "strings-5.txt", "strings-7.txt", "strings-8.txt"}) {
        SCOPED_TRACE(name);
        putFile(name, TabFixtures::bytes(name));
        Harness h("");
        place(h, {.row = 2, .column = 5, .topStaff = 3, .cells = {{Tab::cellIndex(3, 0, 0), "4"}}});
        expectFailureReport(h, std::string("l<wait>") + name + "<Enter>", "*Bad File Format*");
        EXPECT_EQ(h.editor().document[Tab::cellIndex(3, 0, 0)], "4");
        EXPECT_EQ(h.editor().document[Tab::cellIndex(0, 5, 1)], "") << "no string of it was read";
        EXPECT_EQ(h.state().topStaff, 3);
        EXPECT_EQ(h.state().currentFileName, "");
    }
}

TEST_F(AsciiTabLoad, ThePostedTabsTuningComesWithIt)
{
    putFile("dropd.txt", "e|-----|\nB|-----|\nG|-----|\nD|-----|\nA|-----|\nD|-0-0-|\n");
    putFile("plain.txt", "|-----|\n|-----|\n|-----|\n|-----|\n|-----|\n|-3-3-|\n");
    Harness h("T<wait>open g capo 3<Enter><wait>l<wait>dropd.txt<Enter><wait>y");
    EXPECT_EQ(h.editor().document.tuning, *Tunings::named("drop d"));
    EXPECT_EQ(h.text(6, 1, 6), " D +-0");
    EXPECT_EQ(h.text(7, 5, 6), "      ");
    // A Load replaces the whole tab: no labels, standard tuning.
    h.run("T<wait>capo 2<Enter><wait>l<wait>plain.txt<Enter><wait>y");
    EXPECT_TRUE(h.editor().document.tuning == Tuning{});
    EXPECT_EQ(h.text(6, 1, 6), " E +-3");
    h.run("u");
    EXPECT_EQ(h.editor().document.tuning, *Tunings::named("drop d"));
}

}  // namespace
