// "o" with a name that asks for a MIDI file: no title or artist asked, the
// file written whole, an existing file replaced only after "Replace it?",
// the "(*.TAB)" hint kept; a failure leaves every file as it was.
#include <gtest/gtest.h>

#include "files/WorkFileFormat.h"
#include "music/MidiFile.h"
#include "support/FailureReports.h"
#include "support/Fixtures.h"
#include "support/MidiReader.h"
#include "support/ShownViews.h"
#include "support/WorkingFolder.h"

namespace {

class MusicOutputCommand : public ::testing::Test {
protected:
    WorkingFolder folder{""};
};

TEST_F(MusicOutputCommand, AMidiFileOfEveryStaffUpToTheLastNote)
{
    Harness h("");
    place(h, {.cells = {{Tab::cellIndex(0, 0, 0), "3"}, {Tab::cellIndex(4, 5, 10), "5"}}});
    h.run("T<wait>drop d<Enter><wait>o<wait>riff.mid<Enter>");
    EXPECT_EQ(fileBytes("riff.mid"), MidiFile::write(h.editor().document, "riff"));
    EXPECT_TRUE(promptRowEverShows(h.terminal(), "(*.TAB)"));
    EXPECT_FALSE(promptRowEverShows(h.terminal(), "Enter Song Title"));
    EXPECT_EQ(h.state().currentFileName, "riff.mid");
    EXPECT_EQ(h.text(23, 1, 29), "Wrote riff.mid (every staff) ");
    // The fifth staff is written, though the top window shows the first:
    // after the first staff's note, a beat, the empty staves take no time.
    const auto midi = MidiReader::read(fileBytes("riff.mid"));
    ASSERT_TRUE(midi);
    int lastOn = -1;
    for (const MidiReader::Event& e : midi->tracks.at(0))
        if (e.kind() == 0x90)
            lastOn = e.tick;
    EXPECT_EQ(lastOn, (4 + 10) * 120);

    h.run("o<wait>SONG.MIDI<Enter>");
    EXPECT_EQ(fileBytes("SONG.MIDI"), MidiFile::write(h.editor().document, "SONG"));
    EXPECT_EQ(folder.listing(), "SONG.MIDI\nriff.mid\n");
}

// A name ending in .frx is written as a work file of the tab as it stands,
// view and cursor included; the tab stays as unsaved as it was.
TEST_F(MusicOutputCommand, AWorkFileOfTheTabAsItStands)
{
    Harness h("");
    place(h, {.row = 10, .column = 9, .topStaff = 2, .cells = {{Tab::cellIndex(3, 1, 4), "7"}}});
    h.run("M<wait>90<Enter><wait>o<wait>copy.frx<Enter>");
    EXPECT_EQ(fileBytes("copy.frx"), WorkFileFormat::write(h.editor().document, h.state()));
    EXPECT_FALSE(promptRowEverShows(h.terminal(), "Enter Song Title"));
    EXPECT_TRUE(h.editor().undo.unsaved());
}

TEST_F(MusicOutputCommand, AnExistingFileIsReplacedOnlyAfterYes)
{
    putFile("riff.mid", "old");
    Harness h("7o<wait>riff.mid<Enter><wait>a<wait>n");
    EXPECT_TRUE(promptRowEverShows(h.terminal(), "Replace it? (y/n)"));
    EXPECT_FALSE(promptRowEverShows(h.terminal(), "File Exists!!"));
    EXPECT_EQ(fileBytes("riff.mid"), "old");
    h.run("o<wait>riff.mid<Enter><wait>y");
    EXPECT_EQ(fileBytes("riff.mid"), MidiFile::write(h.editor().document, "riff"));
    EXPECT_EQ(folder.listing(), "riff.mid\n");
}

TEST_F(MusicOutputCommand, AFailureIsADiskErrorAndLeavesTheFile)
{
    putFile("riff.mid", "old");
    Harness h("");
    h.files().failAt(FileStep::Rename);
    expectFailureReport(h, "o<wait>riff.mid<Enter><wait>y", "*Disk Error*");
    EXPECT_EQ(fileBytes("riff.mid"), "old");
    EXPECT_EQ(folder.listing(), "riff.mid\n");
}

}  // namespace
