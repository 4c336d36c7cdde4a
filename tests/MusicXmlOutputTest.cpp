// The MusicXML file of the tab through "o" and --export: the names that ask
// for it, the title and artist, replacing an existing file, and failures
// that leave every file whole.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Launch.h"
#include "app/OutputWriters.h"
#include "files/WorkFileFormat.h"
#include "music/TabScore.h"
#include "platform/PosixSystem.h"
#include "support/CollectedOutput.h"
#include "support/FailureReports.h"
#include "support/MusicXmlNotes.h"
#include "support/Fixtures.h"
#include "support/WorkingFolder.h"

namespace {

// Checks the writing of MusicXML from the choice of writer down to the bytes on disk. The first
// test maps file names to writers; the fixture's tests type keys into a Harness inside a working
// folder, then compare the file with what TabScore::musicXml gives for the same tab, title and
// artist. The last test goes through Launch::run with command-line words in place of keys. Since
// the expected text comes from the score writer itself, these tests are about prompts, replacing
// and failures, with a few spot checks of the XML.
TEST(OutputWriters, TheNameChoosesTheWriter)
{
    const std::pair<const char*, const char*> cases[] = {
        {"song.musicxml", ".musicxml"}, {"SONG.MusicXML", ".musicxml"}, {"tabs/song.xml", ".xml"},
        {"song.XML", ".xml"},           {"song.mid", ".mid"},           {"song.MIDI", ".midi"},
        {"song.tab", ""},               {"song.xml.tab", ""},           {"musicxml", ""},
        {"song.xmll", ""},              {"song.mid.txt", ""},
    };
    for (const auto& [name, ending] : cases) {
        // Null when no ending matches. The match ignores case and looks at the end of the name, so
        // "song.xml.tab" gets no writer, nor does "musicxml" without its dot.
        const OutputWriters::Writer* writer = OutputWriters::forName(name);
        EXPECT_EQ(writer ? writer->ending : "", std::string_view(ending)) << name;
    }
}

class MusicXmlOutput : public ::testing::Test {
protected:
    WorkingFolder folder{""};

    // Uses the document as it is at the time of the call, so call it after the keys have run.
    static std::string musicXml(Harness& h, const std::string& title, const std::string& artist)
    {
        return TabScore::musicXml(h.editor().document, title, artist);
    }
};

TEST_F(MusicXmlOutput, AsksTitleAndArtistAndWritesTheScore)
{
    EXPECT_EQ(Harness("o<wait>song.musicxml<Enter>").text(23, 1, 18), "Enter Song Title? ");
    EXPECT_EQ(Harness("o<wait>song.musicxml<Enter>T<Enter>").text(23, 1, 14), "Enter Artist? ");

    // A "<" opens a key name in the typed text, so the title's own "<" is written <lt>.
    Harness h("5h7o<wait>song.musicxml<Enter>Riff <lt>1> & \"2\"<Enter>Me & You<Enter>");
    EXPECT_EQ(fileBytes("song.musicxml"), musicXml(h, "Riff <1> & \"2\"", "Me & You"));
    EXPECT_NE(fileBytes("song.musicxml").find("<work-title>Riff &lt;1&gt; &amp; \"2\"</work-title>"),
              std::string::npos);
    EXPECT_EQ(folder.listing(), "song.musicxml\n");
    EXPECT_EQ(h.state().currentFileName, "song.musicxml");
    EXPECT_EQ(h.text(23, 1, 34), "Wrote song.musicxml (every staff) ");
}

TEST_F(MusicXmlOutput, EveryStaffUpToTheLastNoteWhateverTheWindowsShow)
{
    Harness h("");
    place(h, {.cells = {{Tab::cellIndex(0, 0, 0), "3"}, {Tab::cellIndex(5, 5, 0), "0"}}});
    // The two bare Enters leave title and artist empty.
    h.run("o<wait>song.xml<Enter><Enter><Enter>");
    const std::vector<std::string> notes = MusicXmlNotes::notes(fileBytes("song.xml"));
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.front(), "G4 /4 quarter s1 f3");
    EXPECT_EQ(notes.back(), "E2 /4 quarter s6 f0");  // staff 6, below both windows
}

TEST_F(MusicXmlOutput, AnExistingFileIsReplacedAfterTheQuestion)
{
    putFile("SONG.XML", "old");
    EXPECT_EQ(Harness("7o<wait>SONG.XML<Enter>").text(23, 1, 17), "Replace it? (y/n)");
    for (const char* answer : {"n", "y"}) {
        SCOPED_TRACE(answer);
        // Put back for each answer, as the "y" round replaces it.
        putFile("SONG.XML", "old");
        Harness h(std::string("7o<wait>SONG.XML<Enter><wait>") + answer + "T<Enter>A<Enter>");
        // Compared as a string_view because == on two char pointers would compare addresses.
        EXPECT_EQ(fileBytes("SONG.XML"), answer == std::string_view("y") ? musicXml(h, "T", "A") : "old");
        EXPECT_EQ(folder.listing(), "SONG.XML\n");
    }
}

TEST_F(MusicXmlOutput, AFailureIsADiskErrorAndLeavesTheFileAsItWas)
{
    for (const FileStep step : {FileStep::Create, FileStep::Write, FileStep::Flush, FileStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        putFile("song.musicxml", "old");
        // Started without keys so that the failure is armed before the command runs.
        Harness h("");
        h.files().failAt(step);
        expectFailureReport(h, "o<wait>song.musicxml<Enter><wait>yT<Enter>A<Enter>", "*Disk Error*");
        EXPECT_EQ(fileBytes("song.musicxml"), "old");
        // A partly written file left beside the old one would show up here.
        EXPECT_EQ(folder.listing(), "song.musicxml\n");
    }
}

TEST_F(MusicXmlOutput, ExportWritesTheScoreWithTheTitle)
{
    auto document = std::make_unique<TabDocument>();
    (*document)[Tab::cellIndex(0, 0, 0)] = "3";
    (*document)[Tab::cellIndex(3, 5, 7)] = "x";  // the last staff with a note
    document->tuning = *Tunings::parse("drop d capo 2");
    document->tempo = 90;
    // The x in column 7 makes that staff eight steps long. That would read 2/4 by itself; 4/8 has
    // the same length and is kept, which the beats check below relies on.
    document->timeSignature = TimeSignature{4, 8};  // the last staff's measure of eight sixteenths
    putFile("riff.frx", WorkFileFormat::write(*document, EditorState{}));
    PosixSystem system;
    PosixFileSystem& files = system.files;
    std::string out;
    std::ostringstream err;
    const auto launch = [&](const std::vector<std::string>& words) {
        return Launch::run(CommandLine::parse(words), files, system.library, system.environment, collectedIn(out), err, [](const auto&) { return 0; });
    };
    EXPECT_EQ(launch({"--export", "riff", "riff.musicxml", "--title", "A & <B>", "--artist", "C"}), 0);
    EXPECT_EQ(fileBytes("riff.musicxml"), TabScore::musicXml(*document, "A & <B>", "C"));
    EXPECT_NE(fileBytes("riff.musicxml").find("<capo>2</capo>"), std::string::npos);
    EXPECT_NE(fileBytes("riff.musicxml").find("<beats>4</beats>\n          <beat-type>8</beat-type>"),
              std::string::npos);
    // Both streams must be empty here, as they collect over both launches and the error text is
    // compared whole further down.
    EXPECT_EQ(out + err.str(), "");

    files.failAt(FileStep::Rename);
    // Run without title and artist, so a file replaced despite the failure would differ from the
    // first export.
    EXPECT_EQ(launch({"--export", "riff", "riff.musicxml"}), 1);
    EXPECT_EQ(err.str(), "fretly: cannot write riff.musicxml: Input/output error\n");
    EXPECT_EQ(fileBytes("riff.musicxml"), TabScore::musicXml(*document, "A & <B>", "C"));
}

}  // namespace
