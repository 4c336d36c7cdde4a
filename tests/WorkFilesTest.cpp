// The work-file commands Save ("s") and Load ("l"), and failures that leave
// the tab and every file as they were.
#include <filesystem>

#include <gtest/gtest.h>

#include "editor/Drawing.h"
#include "screen/Colour.h"
#include "support/CellValues.h"
#include "support/FailureReports.h"
#include "support/Fixtures.h"
#include "support/WorkingFolder.h"

namespace {

// The editor run in a fresh current folder.
class WorkFileCommands : public ::testing::Test {
protected:
    // Made anew for each test and current while it runs, so the bare file names below land in it.
    WorkingFolder folder{""};
};

// The two staff windows as shown.
std::string staves(const Harness& h)
{
    // Takes in the rows between the two windows too, as text without colour.
    std::string rows;
    for (int row = Geometry::topWindowRow; row <= Geometry::bottomWindowLastRow; ++row)
        rows += h.screen().rowText(row) + "\n";
    return rows;
}

TEST_F(WorkFileCommands, TheTuningCapoAndTempoAreSavedAndAVersionOneFileIsInStandardTuning)
{
    // The note comes first so that there is something to save and erase. After the save, e and y
    // clear the tab, which lets the load below go without a question.
    Harness h("7<wait>T<wait>dadgad capo 4<Enter><wait>M<wait>75 6/8<Enter><wait>s<wait>song<Enter><wait>e<wait>y");
    // Shows that erasing reset the tuning, so that dadgad can only come back from the file.
    EXPECT_TRUE(h.editor().document.tuning.isStandard());
    h.run("l<wait>song<Enter>");
    EXPECT_EQ(h.editor().document.tuning, *Tunings::parse("dadgad capo 4"));
    EXPECT_EQ(h.editor().document.tempo, 75);
    EXPECT_EQ(h.editor().document.timeSignature, (TimeSignature{6, 8}));
    EXPECT_EQ(h.text(6, 1, 4), " D +");
    EXPECT_EQ(h.text(7, 5, 6), "Capo 4");

    // This file has no tuning, capo or tempo lines. Loading it must bring back the defaults and
    // not keep those of the tab before it.
    putFile("old.frx", "FRETLY WORK FILE\r\nversion 1\r\ncell 0 5 0 \"3\"\r\nend\r\n");
    h.run("l<wait>old<Enter><wait>y");
    EXPECT_EQ(h.editor().document[Tab::cellIndex(0, 5, 0)], "3");
    EXPECT_TRUE(h.editor().document.tuning == Tuning{});
    EXPECT_EQ(h.editor().document.tempo, 120);
    EXPECT_FALSE(h.editor().document.timeSignature);
    EXPECT_EQ(h.text(6, 1, 5), " E +3");
    EXPECT_EQ(h.text(7, 5, 6), "      ");
}

TEST_F(WorkFileCommands, SaveThenLoadRestoresTheTabTheViewTheCursorAndTheOptions)
{
    Harness h("");
    place(h, {.row = 11, .column = 40, .topStaff = 7, .cells = {}});
    for (const auto& [index, text] : CellValues::everyKind)
        h.editor().document[index] = text;
    h.editor().document[Tab::cellIndex(8, 0, 0)] = "5";
    h.state().solverTolerance = 2;
    // The cells were set directly in the document, so the screen must be redrawn before its rows
    // are kept for comparison.
    redrawEditorScreen(h.editor());
    h.run("c");
    const TabDocument saved = h.editor().document;
    const std::string shown = staves(h);

    h.run("s<wait>song<Enter>");
    EXPECT_EQ(folder.listing(), "song.frx\n");
    EXPECT_EQ(h.state().currentFileName, "song.frx");
    // Erasing also takes the view back to staff 0; without this step the load could do nothing and
    // the checks after it would still pass.
    h.run("e<wait>y");
    EXPECT_EQ(h.editor().document[Tab::cellIndex(8, 0, 0)], "");
    EXPECT_EQ(h.state().topStaff, 0);

    h.run("l<wait>song<Enter>");
    EXPECT_TRUE(h.editor().document.cells == saved.cells);
    EXPECT_EQ(staves(h), shown);
    EXPECT_EQ(h.state().topStaff, 7);
    EXPECT_EQ(h.state().bottomStaff, 8);
    EXPECT_EQ(h.state().cursorRow, 11);
    EXPECT_EQ(h.state().cursorColumn, 40);
    EXPECT_TRUE(h.state().chordMode);
    EXPECT_EQ(h.state().solverTolerance, 2);
    EXPECT_EQ(h.state().currentFileName, "song.frx");
    EXPECT_EQ(h.text(19, 59, 8), "song.frx");  // the Current File box, drawn anew
}

TEST_F(WorkFileCommands, PromptsOnTheBottomRow)
{
    Harness save("s");
    EXPECT_EQ(save.text(23, 1, 17), "Enter Filename:? ");
    EXPECT_EQ(save.text(23, 70, 7), "(*.FRX)");

    // The content does not matter to the save, which asks because the name is taken. The same file
    // then serves as the bad one for the load, as the unanswered save leaves it alone.
    putFile("song.frx", "x");
    Harness replace("s<wait>song<Enter>");
    EXPECT_EQ(replace.text(23, 1, 80), "Replace it? (y/n)" + std::string(63, ' '));

    Harness load("7l<wait>song.frx<Enter>");  // a bad file is reported before any question
    EXPECT_EQ(load.text(23, 37, 17), "*Bad File Format*");
}

TEST_F(WorkFileCommands, SaveAsksBeforeItReplacesAFile)
{
    struct Case {
        const char* old;
        const char* answer;  // Enter and other keys are no answer
        bool replaced;
    };
    // An empty file counts as a file too, so saving over it asks as well.
    const Case cases[] = {{"old", "n", false}, {"", "n", false}, {"old", "y", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        putFile("song.frx", c.old);
        // Enter and z come before the answer, so the prompt must still be waiting when n or y
        // arrives.
        Harness h(std::string("7s<wait>song<Enter><wait><Enter>z") + c.answer);
        EXPECT_EQ(fileBytes("song.frx") == c.old, !c.replaced);
        EXPECT_EQ(folder.listing(), "song.frx\n");
        EXPECT_EQ(h.state().currentFileName, c.replaced ? "song.frx" : "");
        EXPECT_EQ(h.text(23, 1, 80), (c.replaced ? "Saved song.frx" + std::string(66, ' ') : std::string(80, ' ')));
    }
}

// Save shows the name in the Current File box at once and says "Saved NAME"
// until the next key, which then acts as any key typed between commands.
TEST_F(WorkFileCommands, SaveSaysWhatItDidUntilTheNextKey)
{
    Harness shown("7s<wait>song<Enter>");
    EXPECT_EQ(shown.text(23, 1, 80), "Saved song.frx" + std::string(66, ' '));
    EXPECT_EQ(shown.text(19, 59, 8), "song.frx");

    struct Case {
        const char* key;
        int cursorRow, cursorColumn;
        const char* cell1;  // row 1, column 6
    };
    // After 7 the cursor is at column 6. The 8 fills cell 1 and moves on to column 7, while Down
    // goes to row 2 and leaves the cell empty.
    const Case cases[] = {{"8", 1, 7, "8"}, {"<Down>", 2, 6, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A file left from the case before would bring up the replace question, and the key under
        // test would be taken as its answer.
        std::filesystem::remove("song.frx");
        Harness h(std::string("7s<wait>song<Enter><wait>") + c.key);
        EXPECT_EQ(h.text(23, 1, 80), std::string(80, ' '));
        EXPECT_EQ(h.state().cursorRow, c.cursorRow);
        EXPECT_EQ(h.state().cursorColumn, c.cursorColumn);
        EXPECT_EQ(h.editor().document[1], c.cell1);
        EXPECT_EQ(h.text(19, 59, 8), "song.frx");
    }
}

TEST_F(WorkFileCommands, LoadAsksBeforeItReplacesNotes)
{
    putFile("song.frx", "FRETLY WORK FILE\r\nversion 1\r\ncell 0 0 1 \"9\"\r\nend\r\n");
    struct Case {
        const char* keys;
        const char* cell0;
        const char* cell1;
    };
    // After y in the second case cell 0 is empty: loading replaces the whole tab and does not
    // merge the file's cells into it.
    const Case cases[] = {
        {"7l<wait>song<Enter><wait>zn", "7", ""},
        {"7l<wait>song<Enter><wait><Enter>y", "", "9"},
        {"l<wait>song<Enter>", "", "9"},  // nothing to lose: no question
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Harness h(c.keys);
        EXPECT_EQ(h.editor().document[0], c.cell0);
        EXPECT_EQ(h.editor().document[1], c.cell1);
        EXPECT_EQ(h.text(23, 1, 80), std::string(80, ' '));
    }
}

TEST_F(WorkFileCommands, AFileWithoutViewAndCursorShowsTheFirstStavesFromTheStart)
{
    putFile("song.frx", "FRETLY WORK FILE\r\nversion 1\r\ncell 1 0 3 \"5\"\r\nend\r\n");
    Harness h("");
    place(h, {.row = 12, .column = 50, .topStaff = 4});
    // Set away from the default 3 to show that a file without this line leaves the option alone,
    // though view and cursor go back to the start.
    h.state().solverTolerance = 1;
    h.run("l<wait>song<Enter>");
    EXPECT_EQ(h.state().topStaff, 0);
    EXPECT_EQ(h.state().cursorRow, 1);
    EXPECT_EQ(h.state().cursorColumn, 5);
    EXPECT_EQ(h.state().solverTolerance, 1);
    // Staff 1 is in the lower window, whose first row is 9; column 3 of the staff is screen column
    // 5 + 3 = 8.
    EXPECT_EQ(h.text(9, 8, 1), "5");
}

TEST_F(WorkFileCommands, AnEmptyNameDoesNothing)
{
    Harness h("7s<wait><Enter>");
    h.run("l<wait><Enter>");
    EXPECT_EQ(folder.listing(), "");
    EXPECT_EQ(h.editor().document[0], "7");
}

TEST_F(WorkFileCommands, LoadOfWhatIsNoWorkFileLeavesTheTab)
{
    std::filesystem::create_directory("folder.frx");
    putFile("text.frx", "Song\r\nArtist\r\n\r\n\r\nE +---+\r\n");
    // The length is given because the text holds NUL bytes, at which a plain C string would end.
    putFile("binary.frx", std::string("\x7f" "ELF\0\0\x01\xff", 9));
    putFile("later.frx", "FRETLY WORK FILE\r\nversion 4\r\nend\r\n");
    putFile("short.frx", "FRETLY WORK FILE\r\nversion 1\r\ncell 0 0 0 \"7\"\r\n");
    putFile("huge.frx", "FRETLY WORK FILE\r\nversion 1\r\n");
    std::filesystem::resize_file("huge.frx", FileSystem::defaultReadLimit + 1);  // sparse: costs no disk
    const std::string listing = folder.listing();
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"missing", "*File Not Found*"}, {"folder", "*File Not Found*"}, {"text", "*Bad File Format*"},
        {"binary", "*Bad File Format*"}, {"later", "*Bad File Format*"},  {"short", "*Bad File Format*"},
        {"huge", "*Bad File Format*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h("");
        // A note and a view away from the start make a change by the failed load visible. As the
        // tab is not empty, the report must also come without a question first.
        place(h, {.row = 2, .column = 5, .topStaff = 3, .cells = {{Tab::cellIndex(3, 0, 0), "4"}}});
        expectFailureReport(h, std::string("l<wait>") + c.name + "<Enter>", c.message);
        EXPECT_EQ(h.editor().document[Tab::cellIndex(3, 0, 0)], "4");
        EXPECT_EQ(h.state().topStaff, 3);
        EXPECT_EQ(h.state().currentFileName, "");
        EXPECT_EQ(folder.listing(), listing);
    }
}

TEST_F(WorkFileCommands, ReportsAreRedAndBlankedLikeTheOthers)
{
    Harness h("l<wait>missing<Enter>");
    EXPECT_EQ(h.text(23, 37, 16), "*File Not Found*");
    EXPECT_EQ(h.screen().colourAt(23, 37), Colour::Red);
    putFile("text.frx", "text");
    Harness bad("l<wait>text<Enter>");
    EXPECT_EQ(bad.text(23, 1, 80), std::string(36, ' ') + "*Bad File Format*" + std::string(27, ' '));
    // The 17-character report starts at column 37, so column 53 is its last character and the red
    // must reach that far.
    EXPECT_EQ(bad.screen().colourAt(23, 53), Colour::Red);
}

TEST_F(WorkFileCommands, AFailedSaveIsADiskErrorAndLeavesEveryFileAsItWas)
{
    putFile("song.frx", "old work");
    struct Case {
        const char* name;
        const char* keys;
        FileStep step;
    };
    // The steps run from creating the file to renaming it, so a failure after the new data is
    // written must still leave the old file under its name.
    const Case cases[] = {
        {"new file not created", "new<Enter>", FileStep::Create},
        {"new file not written", "new<Enter>", FileStep::Write},
        {"replacement not written", "song<Enter><wait>y", FileStep::Write},
        {"replacement not flushed", "song<Enter><wait>y", FileStep::Flush},
        {"replacement not renamed", "song<Enter><wait>y", FileStep::Rename},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h("");
        h.files().failAt(c.step);
        expectFailureReport(h, std::string("s<wait>") + c.keys, "*Disk Error*");
        // A listing of the folder also catches a partly written file left under another name.
        EXPECT_EQ(folder.listing(), "song.frx\n");
        EXPECT_EQ(fileBytes("song.frx"), "old work");
        EXPECT_EQ(h.state().currentFileName, "");
    }
}

TEST_F(WorkFileCommands, SaveWhereNoFileCanBeIsADiskError)
{
    std::filesystem::create_directory("folder.frx");
    // Each name fails for its own reason: a parent that does not exist, a parent that is a device,
    // and a name already held by a folder.
    for (const char* name : {"missing/song", "/dev/full/song", "folder"}) {
        SCOPED_TRACE(name);
        Harness h("");
        expectFailureReport(h, std::string("s<wait>") + name + "<Enter>", "*Disk Error*");
        EXPECT_EQ(folder.listing(), "folder.frx\n");
    }
}

}  // namespace
