// The rescue file of a run cut short: a new work file under the first free
// name, never replacing one, and nothing left behind when it cannot be
// written.
#include <gtest/gtest.h>

#include <sstream>

#include "core/Failure.h"
#include "files/Rescue.h"
#include "files/WorkFileFormat.h"
#include "support/Harness.h"
#include "support/WorkingFolder.h"

namespace {

// Put under names the rescue might pick; comparing these bytes afterwards shows that Rescue::write
// left such files alone.
const std::string theirs = "not a rescue file\r\n";

class RescueFile : public ::testing::Test {
protected:
    // Declared before the harness: members are built in this order and destroyed in reverse, so
    // the editor lives wholly inside the fresh folder.
    WorkingFolder folder{""};
    Harness h{""};

    Editor& editor() { return h.editor(); }
    PosixFileSystem& files() { return h.files(); }

    // Fills the first cell of staff 0 and the last column of staff 19 and turns chord mode on, so
    // that a file that lost either end of the tab, or the state, would not match.
    void putNotes()
    {
        editor().document[Tab::cellIndex(0, 0, 0)] = "5";
        editor().document[Tab::cellIndex(19, 5, 67)] = "\\x";
        editor().state.chordMode = true;
    }
};

TEST_F(RescueFile, IsTheWorkFileOfTheTabUnderTheFirstFreeName)
{
    putNotes();
    putFile("fretly-rescue.frx", theirs);
    putFile("fretly-rescue-3.frx", theirs);

    EXPECT_EQ(Rescue::write(editor()), "fretly-rescue-2.frx");
    // The first rescue now holds number 2 itself and number 3 was taken from the start, so the
    // second call lands on 4.
    EXPECT_EQ(Rescue::write(editor()), "fretly-rescue-4.frx");

    EXPECT_EQ(fileBytes("fretly-rescue-2.frx"), WorkFileFormat::write(editor().document, editor().state));
    EXPECT_EQ(fileBytes("fretly-rescue.frx"), theirs);
    EXPECT_EQ(fileBytes("fretly-rescue-3.frx"), theirs);
}

TEST_F(RescueFile, IsNotWrittenForAnEmptyTab)
{
    std::ostringstream errors;
    EXPECT_EQ(Rescue::afterCutShortRun(editor(), errors), std::nullopt);
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(folder.listing(), "");
}

// A name that is taken by a folder counts as taken too.
TEST_F(RescueFile, TellsItsNameAndEndsWithStatusOne)
{
    putNotes();
    std::filesystem::create_directory("fretly-rescue.frx");
    std::ostringstream errors;

    EXPECT_EQ(Rescue::afterCutShortRun(editor(), errors), 1);
    EXPECT_EQ(errors.str(), "fretly: the tab is saved in fretly-rescue-2.frx; Load it to go on\n");
    EXPECT_EQ(folder.listing(), "fretly-rescue-2.frx\nfretly-rescue.frx\n");
}

TEST_F(RescueFile, AFailureAtAnyStepLeavesNoFileAndSaysSo)
{
    putNotes();
    putFile("fretly-rescue.frx", theirs);
    for (const FileStep step : {FileStep::Create, FileStep::Write, FileStep::Flush}) {
        SCOPED_TRACE(static_cast<int>(step));
        files().failAt(step);
        std::ostringstream errors;

        EXPECT_EQ(Rescue::afterCutShortRun(editor(), errors), 1);

        EXPECT_EQ(errors.str(),
                  "fretly: the tab could not be saved: no rescue file could be written in this folder\n");
        // A write or a flush fails after the file was created, so the half-made
        // fretly-rescue-2.frx has to be removed again for the listing to match.
        EXPECT_EQ(folder.listing(), "fretly-rescue.frx\n");
        EXPECT_EQ(fileBytes("fretly-rescue.frx"), theirs);
    }
}

TEST_F(RescueFile, GivesUpWhenEveryNameIsTaken)
{
    putNotes();
    putFile("fretly-rescue.frx", theirs);
    // Together with the plain name these are the 1000 names that are tried; the search must then
    // end in a Failure instead of going on to 1001.
    for (int number = 2; number <= 1000; ++number)
        putFile("fretly-rescue-" + std::to_string(number) + ".frx", theirs);

    EXPECT_THROW(Rescue::write(editor()), Failure);
    EXPECT_FALSE(std::filesystem::exists("fretly-rescue-1001.frx"));
}

}  // namespace
