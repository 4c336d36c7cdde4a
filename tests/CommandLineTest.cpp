// The command line: what its words ask for, and what is done with them
// before (or instead of) the terminal: the start file read and checked, a
// tab exported, help, version and misuse with their exit statuses.
#include <cerrno>
#include <fstream>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "app/Launch.h"
#include "core/Failure.h"
#include "platform/PosixSystem.h"
#include "files/TabOutput.h"
#include "music/MidiFile.h"
#include "support/WorkingFolder.h"

namespace {

using CommandLine::Action;

// One command line and the request it must parse to. The trailing fields default to empty, so a
// row names them only as far as it needs; they are filled by position, which is why each export
// row gives an empty file before its input and output.
struct ParseCase {
    std::vector<std::string> words;
    Action action;
    std::string file = "";  // Edit: the file named ("" for none)
    std::string input = "";
    std::string output = "";
    std::string title = "";
    std::string artist = "";
};

TEST(CommandLine, ParsesEveryFormOfTheCommandLine)
{
    // A bare "--" ends the options: after it "-x.frx" is a file and "--title" an output name. An
    // option that takes its value from the next word takes it as it stands, so "--artist", "-"
    // makes the artist "-" and not standard output.
    const ParseCase cases[] = {
        {{}, Action::Edit},
        {{"song"}, Action::Edit, "song"},
        {{"-"}, Action::Edit, "-"},
        {{"--", "-x.frx"}, Action::Edit, "-x.frx"},
        {{"--help"}, Action::Help},
        {{"-h"}, Action::Help},
        {{"song", "--version"}, Action::Version},
        {{"--help", "--bogus"}, Action::Help},  // the first that settles it
        {{"--export", "in", "out.tab"}, Action::Export, "", "in", "out.tab"},
        {{"in", "out.tab", "--export"}, Action::Export, "", "in", "out.tab"},
        {{"--export", "in", "-"}, Action::Export, "", "in", "-"},
        {{"--export", "in", "out", "--title", "Riff, in E", "--artist=Anon"}, Action::Export, "", "in", "out",
         "Riff, in E", "Anon"},
        {{"--title=", "--export", "--artist", "-", "in", "out"}, Action::Export, "", "in", "out", "", "-"},
        {{"--export", "--", "-in", "--title"}, Action::Export, "", "-in", "--title"},
        {{"--bogus"}, Action::Misuse},
        {{"song", "-x"}, Action::Misuse},
        {{"--titles=x", "--export", "a", "b"}, Action::Misuse},
        {{"one", "two"}, Action::Misuse},
        {{"--export", "in"}, Action::Misuse},
        {{"--export", "a", "b", "c"}, Action::Misuse},
        {{"--export", "a", "b", "--title"}, Action::Misuse},
        {{"song", "--title", "x"}, Action::Misuse},
    };
    for (const ParseCase& c : cases) {
        // Each word goes in brackets, so that a failing row shows where words begin and end:
        // "Riff, in E" is a single word with blanks in it.
        std::string line;
        for (const std::string& word : c.words)
            line += " [" + word + "]";
        SCOPED_TRACE(line);
        const CommandLine::Request request = CommandLine::parse(c.words);
        EXPECT_EQ(request.action, c.action);
        EXPECT_EQ(request.file.value_or(""), c.file);
        // value_or alone cannot tell a missing file from an empty name. Here a row without a file
        // demands that none is set, which also holds for the export rows, whose names belong in
        // input and output.
        EXPECT_EQ(request.file.has_value(), !c.file.empty());
        EXPECT_EQ(request.input, c.input);
        EXPECT_EQ(request.output, c.output);
        EXPECT_EQ(request.title, c.title);
        EXPECT_EQ(request.artist, c.artist);
        // A problem text comes with a misuse and with no other action.
        EXPECT_EQ(request.problem.empty(), c.action != Action::Misuse);
    }
}

// The command line carried out in a fresh current folder; the editor is
// not run, only handed its start file.
class Launching : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: the folder exists before the
    // system and outlasts it, and system must come before the reference into it.
    WorkingFolder folder{""};
    PosixSystem system;
    // The same object that launch() passes on, so a failAt() on it acts on the next command line
    // carried out.
    PosixFileSystem& files = system.files;
    std::string out;
    // While this is set, the output function throws with this error number; reset() makes output
    // work again.
    std::optional<int> outputFails;  // the system's reason why standard output takes nothing
    std::ostringstream err;
    bool edited = false;
    std::optional<StartFile> startedWith;

    // Parses the words and carries them out, returning the exit status. Text collects in out and
    // err over several calls and edited is never set back, so a test that launches more than once
    // clears the streams itself before comparing them.
    int launch(const std::vector<std::string>& words)
    {
        // The throw comes before the append, so a failed write leaves out as it was.
        const auto output = [this](std::string_view text) {
            if (outputFails)
                throw Failure(FailureMessage::DiskError, *outputFails);
            out += text;
        };
        // Takes the editor's place: it notes that it was called and with which start file, then
        // reports status 0. The assignment also overwrites the file of an earlier launch with
        // nothing when no file was named.
        return Launch::run(CommandLine::parse(words), files, system.library, system.environment, output, err, [this](const std::optional<StartFile>& file) {
            edited = true;
            startedWith = file;
            return 0;
        });
    }

    // Writes the work file directly with the format's own writer, so that a test's input does not
    // depend on the launch it checks.
    static void putWorkFile(const std::string& name, const TabDocument& document, const EditorState& state = {})
    {
        putFile(name, WorkFileFormat::write(document, state));
    }
};

// The name typed has no ending and gets ".frx". The content lists just the one filled cell, not
// the whole tab, and the top staff saved with it comes back too.
TEST_F(Launching, StartsWithTheFileAsLoadReadsIt)
{
    auto document = std::make_unique<TabDocument>();
    (*document)[Tab::cellIndex(4, 2, 10)] = "7";
    EditorState state;
    state.topStaff = 3;
    putWorkFile("song.frx", *document, state);

    EXPECT_EQ(launch({"song"}), 0);
    ASSERT_TRUE(startedWith);
    EXPECT_EQ(startedWith->name, "song.frx");
    // Must stop the test on failure, since the next line indexes the first cell.
    ASSERT_EQ(startedWith->content.cells.size(), 1u);
    EXPECT_EQ(startedWith->content.cells[0], (std::pair<CellIndex, TabCell>{Tab::cellIndex(4, 2, 10), "7"}));
    EXPECT_EQ(startedWith->content.topStaff, 3);
    EXPECT_EQ(err.str(), "");
}

TEST_F(Launching, AFileThatIsNotThereYetStartsAnEmptyTabOfThatName)
{
    EXPECT_EQ(launch({"new-song"}), 0);
    ASSERT_TRUE(startedWith);
    EXPECT_EQ(startedWith->name, "new-song.frx");
    EXPECT_TRUE(startedWith->content.cells.empty());
    EXPECT_FALSE(startedWith->content.topStaff);
    // Naming a file creates nothing on disk.
    EXPECT_EQ(folder.listing(), "");

    // Without a file name the editor still starts, but with no start file; startedWith was set by
    // the launch above and has to be emptied by this one.
    EXPECT_EQ(launch({}), 0);
    EXPECT_FALSE(startedWith);
}

TEST_F(Launching, AFileThatCannotBeShownIsStatusTwoAndTheEditorIsNotStarted)
{
    std::filesystem::create_directory("folder.frx");
    // The literal is split because a hex escape takes every hex digit that follows: joined up, the
    // E would become part of the escape.
    putFile("foreign.frx", "\x7f" "ELF\x02\x01");
    putFile("locked.frx", WorkFileFormat::write(TabDocument{}, EditorState{}));
    std::filesystem::permissions("locked.frx", std::filesystem::perms::none);
    const bool locked = !std::ifstream("locked.frx");  // root reads it all the same

    const std::pair<std::string, std::string> cases[] = {
        {"folder.frx", "fretly: cannot read folder.frx: Is a directory\n"},
        {"foreign", "fretly: foreign.frx: neither a work file nor a tab\n"},
        {"locked", "fretly: cannot read locked.frx: Permission denied\n"},
    };
    for (const auto& [name, message] : cases) {
        // Where the permissions do not keep this user out, the file opens normally and the
        // expected message could not appear.
        if (name == "locked" && !locked)
            continue;
        SCOPED_TRACE(name);
        err.str("");
        EXPECT_EQ(launch({name}), 2);
        EXPECT_EQ(err.str(), message);
        // Since edited is not set back between cases, one start of the editor would fail this case
        // and those after it.
        EXPECT_FALSE(edited);
    }
}

// The last filled cell is in staff 5, so staves 0 to 5 are written, the empty ones between
// included.
TEST_F(Launching, ExportWritesEveryStaffThroughTheLastNoteUnderTheHeading)
{
    auto document = std::make_unique<TabDocument>();
    (*document)[Tab::cellIndex(0, 0, 0)] = "3";
    (*document)[Tab::cellIndex(5, 1, 67)] = "12";
    (*document)[Tab::cellIndex(2, 3, 4)] = "|";
    EditorState state;
    state.topStaff = 1;  // the view does not decide how much is written
    putWorkFile("riff.frx", *document, state);

    EXPECT_EQ(launch({"--export", "riff", "riff.tab", "--title", "Riff, in E", "--artist", "Anon"}), 0);
    EXPECT_EQ(fileBytes("riff.tab"),
              TabOutput::outputText(*document, 5, TabOutput::Heading{"Riff, in E", "Anon"}));
    // Six rows of 3 characters before the cells, 68 columns, 1 more and a two-character line end
    // make 6 * 74 = 444, and 4 more give 448 a staff. With the 22 bytes of heading, six staves and
    // a final byte the file has 22 + 2688 + 1 = 2711 bytes. The "12" in the last column makes its
    // row no longer.
    const std::size_t staffLength = 6 * (3 + 68 + 1 + 2) + 2 * 2;
    EXPECT_EQ(fileBytes("riff.tab").size(), std::string("Riff, in E\r\nAnon\r\n\r\n\r\n").size() + 6 * staffLength + 1);
    EXPECT_TRUE(fileBytes("riff.tab").starts_with("Riff, in E\r\nAnon\r\n\r\n\r\nE +3---"));
    EXPECT_EQ(out + err.str(), "");
    EXPECT_FALSE(edited);

    // An empty tab gives one empty staff, title and artist empty; an
    // existing file is replaced.
    putWorkFile("empty.frx", TabDocument{});
    EXPECT_EQ(launch({"--export", "empty.frx", "riff.tab"}), 0);
    EXPECT_EQ(fileBytes("riff.tab"), "\r\n\r\n\r\n\r\n" + TabOutput::writeTab(TabDocument{}, 0));
    // The listing also shows that replacing the file left no extra one behind.
    EXPECT_EQ(folder.listing(), "empty.frx\nriff.frx\nriff.tab\n");

    // "-" is standard output.
    EXPECT_EQ(launch({"--export", "empty", "-"}), 0);
    EXPECT_EQ(out, "\r\n\r\n\r\n\r\n" + TabOutput::writeTab(TabDocument{}, 0));
    EXPECT_EQ(folder.listing(), "empty.frx\nriff.frx\nriff.tab\n");
}

TEST_F(Launching, ExportChoosesTheWriterByTheOutputsEnding)
{
    auto document = std::make_unique<TabDocument>();
    (*document)[Tab::cellIndex(0, 5, 0)] = "0";
    (*document)[Tab::cellIndex(3, 0, 4)] = "7";
    // In drop D the low string sounds D, which the text export below has to show in its row label.
    document->tuning = *Tunings::parse("drop d capo 1");
    document->tempo = 90;
    putWorkFile("riff.frx", *document);

    // The tuning, capo and tempo come with the work file.
    EXPECT_EQ(launch({"--export", "riff", "riff.mid"}), 0);
    // Without --title the tune is called "riff"; the next export passes "Riff" instead and shows
    // that the longer ending in capitals selects MIDI as well.
    EXPECT_EQ(fileBytes("riff.mid"), MidiFile::write(*document, "riff"));
    EXPECT_EQ(launch({"--export", "riff", "Riff.MIDI", "--title", "Riff"}), 0);
    EXPECT_EQ(fileBytes("Riff.MIDI"), MidiFile::write(*document, "Riff"));
    EXPECT_EQ(launch({"--export", "riff", "riff.txt"}), 0);
    // The two empty lines are the missing title and artist. Tuning and capo follow them here,
    // while the exports in standard tuning above go straight on to the staff.
    EXPECT_TRUE(fileBytes("riff.txt").starts_with("\r\n\r\nTuning: D A D G B E\r\nCapo: 1\r\n"));
    EXPECT_NE(fileBytes("riff.txt").find("\r\nD +0-"), std::string::npos);
    EXPECT_EQ(out + err.str(), "");
}

// The cases fail at reading the input, at understanding it and at opening the output. A file that
// cannot be read gives status 1 here, but 2 when it was to be edited.
TEST_F(Launching, AFailedExportIsStatusOneAndLeavesEveryFileAsItWas)
{
    putFile("bad.frx", "not a work file");
    putWorkFile("good.frx", TabDocument{});
    putFile("out.tab", "kept");
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--export", "missing", "out.tab"}, "fretly: cannot read missing.frx: No such file or directory\n"},
        {{"--export", "bad", "out.tab"}, "fretly: bad.frx: neither a work file nor a tab\n"},
        {{"--export", "good", "no-folder/out.tab"},
         "fretly: cannot write no-folder/out.tab: No such file or directory\n"},
    };
    for (const auto& [words, message] : cases) {
        SCOPED_TRACE(message);
        err.str("");
        EXPECT_EQ(launch(words), 1);
        EXPECT_EQ(err.str(), message);
    }
    // Set after the loop, so that the cases above meet real errors. The new text is ready when the
    // rename fails, yet out.tab must still hold "kept" and no half-finished file may remain in the
    // listing.
    files.failAt(FileStep::Rename);
    err.str("");
    EXPECT_EQ(launch({"--export", "good", "out.tab"}), 1);
    EXPECT_EQ(err.str(), "fretly: cannot write out.tab: Input/output error\n");
    EXPECT_EQ(fileBytes("out.tab"), "kept");
    EXPECT_EQ(folder.listing(), "bad.frx\ngood.frx\nout.tab\n");
}

// The file is in place, so the export is done; that the disk did not
// confirm it is said all the same.
TEST_F(Launching, AnExportTheDiskDidNotConfirmIsDoneAndSaysSo)
{
    putWorkFile("good.frx", TabDocument{});
    // This step follows the rename, so the status stays 0 and the message is only a notice.
    files.failAt(FileStep::SyncFolder);
    EXPECT_EQ(launch({"--export", "good", "out.tab"}), 0);
    EXPECT_EQ(err.str(), "fretly: out.tab is written; the disk did not confirm it\n");
    EXPECT_EQ(fileBytes("out.tab"), "\r\n\r\n\r\n\r\n" + TabOutput::writeTab(TabDocument{}, 0));
}

TEST_F(Launching, HelpAndVersionGoToStandardOutputAMisuseToStandardError)
{
    EXPECT_EQ(launch({"--help"}), 0);
    EXPECT_EQ(out, CommandLine::usage());
    EXPECT_TRUE(out.starts_with("Usage: fretly [FILE]\n"));

    out.clear();
    EXPECT_EQ(launch({"--version"}), 0);
    EXPECT_EQ(out, CommandLine::version());
    EXPECT_EQ(out, "fretly 2.3\n");

    // A failed write of the help text is status 1, unlike the 2 of a misuse.
    outputFails = ENOSPC;  // standard output on a full disk
    EXPECT_EQ(launch({"--help"}), 1);
    EXPECT_EQ(err.str(), "fretly: cannot write standard output: No space left on device\n");
    outputFails.reset();
    err.str("");

    // The version text is still in out, because the failed help added nothing.
    out.clear();
    EXPECT_EQ(launch({"--frets"}), 2);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err.str(), "fretly: unknown option --frets\n" + CommandLine::usage());
    EXPECT_FALSE(edited);
}

}  // namespace
