// The ASCII tab output command ("o"): the file written byte for byte, the
// existing-file dialogue, and failures that leave every file whole.
#include <gtest/gtest.h>

#include "files/TabOutput.h"
#include "support/FailureReports.h"
#include "support/Fixtures.h"
#include "support/WorkingFolder.h"

namespace {

// The editor run in a fresh current folder.
class TabOutputCommand : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so each starts in a folder of its own and the
    // bare name song.tab refers to a file there.
    WorkingFolder folder{""};

    static std::string header(std::string_view title, std::string_view artist)
    {
        return std::string(title) + "\r\n" + std::string(artist) + "\r\n";
    }
    // Reads the document as it is at the time of the call, so call it after the keys have been run
    // and before any further ones change the tab.
    static std::string oneStaff(Harness& h)
    {
        return "\r\n\r\n" + TabOutput::writeTab(h.editor().document, 0);
    }
};

TEST_F(TabOutputCommand, NewFileHasTitleArtistAndTheStaves)
{
    // The quotes typed around the artist are not part of the name: the file holds Doe, J. with its
    // comma.
    Harness h("4h6o<wait>song<Enter>My Song<Enter>\"Doe, J.\"<Enter>");
    EXPECT_EQ(fileBytes("song.tab"), header("My Song", "Doe, J.") + oneStaff(h));
    EXPECT_EQ(h.editor().document[0], "4");
    EXPECT_EQ(folder.listing(), "song.tab\n");
    EXPECT_EQ(h.state().currentFileName, "song.tab");
    EXPECT_EQ(h.text(23, 1, 25), "Wrote song.tab (staff 1) ");
}

TEST_F(TabOutputCommand, EveryStaffThroughTheTopWindow)
{
    Harness h("");
    // The cursor and the note are in staff 3, in the bottom window, but the tab is expected only
    // up to staff 2, the one in the top window.
    place(h, {.row = 9, .topStaff = 2, .cells = {{Tab::cellIndex(3, 0, 0), "5"}}});
    h.run("o<wait>song<Enter><Enter><Enter>");
    EXPECT_EQ(fileBytes("song.tab"), header("", "") + "\r\n\r\n" + TabOutput::writeTab(h.editor().document, 2));
}

TEST_F(TabOutputCommand, AnExistingFileIsAppendedToOverwrittenOrLeft)
{
    const std::string old = "Old Song\r\nOld Artist\r\n\r\nsome tab\r\n";
    for (const char* answer : {"a", "o", "c"}) {
        SCOPED_TRACE(answer);
        // Put back for each answer, since the turn before may have appended to the file or
        // replaced it.
        putFile("song.tab", old);
        // Neither z nor the capital A answers the question. Were A taken for append, the cases "o"
        // and "c" would end with the old text and a staff after it.
        Harness h(std::string("7o<wait>song<Enter><wait>zA") + answer + "New<Enter>Me<Enter>");
        std::string expected = old;
        // Compared as a string_view because == on two char pointers would compare addresses.
        if (answer == std::string_view("a"))
            expected = old + oneStaff(h);
        else if (answer == std::string_view("o"))
            expected = header("New", "Me") + oneStaff(h);
        EXPECT_EQ(fileBytes("song.tab"), expected);
        EXPECT_EQ(folder.listing(), "song.tab\n");
        // The name becomes the current one whichever answer is given, even when "c" leaves the
        // file alone.
        EXPECT_EQ(h.state().currentFileName, "song.tab");
    }
}

TEST_F(TabOutputCommand, AppendingTwiceGivesThreeTabsUnderOneTitle)
{
    Harness h("7o<wait>song<Enter>Song<Enter>Artist<Enter>");
    // Taken before the next keys, because each append writes the tab as it then stands: first 7,
    // then 7 8, then 7 8 9 in cells 0 to 2.
    std::string expected = header("Song", "Artist") + oneStaff(h);
    h.run("8o<wait>song<Enter><wait>a");
    expected += oneStaff(h);
    h.run("9o<wait>song<Enter><wait>a");
    expected += oneStaff(h);
    EXPECT_EQ(h.editor().document[2], "9");
    EXPECT_EQ(fileBytes("song.tab"), expected);
}

TEST_F(TabOutputCommand, AnEmptyFileOfTheNameIsTakenAsNew)
{
    putFile("song.tab", "");
    // No answer is typed between the file name and the title, so the empty file must not bring up
    // the question about an existing one.
    Harness h("o<wait>song<Enter>T<Enter>A<Enter>");
    EXPECT_EQ(fileBytes("song.tab"), header("T", "A") + oneStaff(h));
}

TEST_F(TabOutputCommand, AnEmptyNameWritesNothing)
{
    Harness h("o<wait><Enter>7");
    EXPECT_EQ(folder.listing(), "");
    EXPECT_EQ(h.state().currentFileName, "");
    EXPECT_EQ(h.editor().document[0], "");  // the 7 came during the command
    h.run("7");
    EXPECT_EQ(h.editor().document[0], "7");  // and the editor goes on
}

TEST_F(TabOutputCommand, PromptsOnTheBottomRow)
{
    Harness h("o");
    EXPECT_EQ(h.text(23, 1, 17), "Enter Filename:? ");
    EXPECT_EQ(h.text(23, 70, 7), "(*.TAB)");

    Harness titled("o<wait>song<Enter>");
    // The prompt's 18 characters and 62 blanks make the full 80 columns, so nothing of the file
    // name prompt or its (*.TAB) may remain. For the artist it is 14 and 66.
    EXPECT_EQ(titled.text(23, 1, 80), "Enter Song Title? " + std::string(62, ' '));
    Harness artist("o<wait>song<Enter>Song<Enter>");
    EXPECT_EQ(artist.text(23, 1, 80), "Enter Artist? " + std::string(66, ' '));
}

TEST_F(TabOutputCommand, AFailureIsADiskErrorAndLeavesEveryFileAsItWas)
{
    const std::string old = "Old Song\r\n\r\n";
    struct Case {
        const char* name;
        const char* typed;  // the file name and the answers
        bool existing;      // song.tab holds `old` before
        FileStep step;
    };
    // In "oT" the o answers the question and T is already the title. The append cases end at "a",
    // as appending asks for neither title nor artist.
    const Case cases[] = {
        {"new file not created", "song<Enter>T<Enter>A<Enter>", false, FileStep::Create},
        {"new file not written", "song<Enter>T<Enter>A<Enter>", false, FileStep::Write},
        {"new file not flushed", "song<Enter>T<Enter>A<Enter>", false, FileStep::Flush},
        {"overwrite not written", "song<Enter><wait>oT<Enter>A<Enter>", true, FileStep::Write},
        {"overwrite not flushed", "song<Enter><wait>oT<Enter>A<Enter>", true, FileStep::Flush},
        {"overwrite not renamed", "song<Enter><wait>oT<Enter>A<Enter>", true, FileStep::Rename},
        {"append not opened", "song<Enter><wait>a", true, FileStep::Create},
        {"append not written", "song<Enter><wait>a", true, FileStep::Write},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left behind; remove does not fail when there is no such
        // file.
        std::filesystem::remove("song.tab");
        if (c.existing)
            putFile("song.tab", old);
        Harness h("");
        h.files().failAt(c.step);
        expectFailureReport(h, std::string("o<wait>") + c.typed, "*Disk Error*");
        // The listing must match exactly, so a half-written new file or a leftover temporary one
        // fails the case as well.
        EXPECT_EQ(folder.listing(), c.existing ? "song.tab\n" : "");
        if (c.existing) {
            EXPECT_EQ(fileBytes("song.tab"), old);
        }
    }
}

TEST_F(TabOutputCommand, NamesThatCannotBeWrittenAreDiskErrors)
{
    std::filesystem::create_directory("song.tab");
    // Three ways for a path to fail: song becomes song.tab, which is a folder here; the folder
    // missing does not exist; and /dev/full is a device, so nothing can lie below it.
    for (const char* typed : {"song", "missing/song", "/dev/full/song.tab"}) {
        SCOPED_TRACE(typed);
        Harness h("");
        expectFailureReport(h, std::string("o<wait>") + typed + "<Enter>T<Enter>A<Enter>", "*Disk Error*");
        EXPECT_EQ(folder.listing(), "song.tab\n");
    }
}

}  // namespace
