// The command line as a user types it in a terminal: a work file to start
// with, a name that is new, a file that cannot be shown, an export, help,
// version and an unknown option.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "e2e/TerminalChecks.h"
#include "files/WorkFileFormat.h"
#include "support/WorkingFolder.h"

namespace {

using namespace TerminalChecks;

// The editor started by a shell that has written a line on the screen first,
// with the arguments and the redirections given; `before` runs in the shell
// first, `launcher` starts the editor.
std::vector<std::string> fromShell(const std::string& redirections, const std::vector<std::string>& arguments,
                                   const std::string& before = "", const std::string& launcher = "")
{
    // The printf puts the shell's own line on row 1, so whatever the editor prints starts on row
    // 2. The `exec` replaces the shell, which makes the status seen by the session the editor's.
    // `redirections` belong to that exec alone and leave the printf on the terminal. `before` is
    // pasted in as it stands and must end with its own ";" when it is not empty.
    std::vector<std::string> command = {"/bin/sh", "-c",
                                        std::string("printf '%s\\n' '") + shellLine + "'; " + before + " exec " +
                                            launcher + " \"$0\" \"$@\" " + redirections,
                                        FRETLY_BINARY};
    // After "-c" and the script, sh takes the next word as $0, the binary, and the rest as "$@".
    // Arguments therefore reach the editor whole, without quoting, even with spaces in them.
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

PtySession::Prepare withWorkFile(const std::string& name, const std::vector<std::pair<CellIndex, std::string>>& cells)
{
    // Captured by value: the callback is run after this function has returned, when references to
    // `name` and `cells` could already be dangling.
    return [=](const std::filesystem::path& folder) {
        auto document = std::make_unique<TabDocument>();
        for (const auto& [index, text] : cells)
            (*document)[index] = text;
        putFile(folder / name, WorkFileFormat::write(*document, EditorState{}));
    };
}

// Leaves through the question and answers that the changes may go, so nothing is saved on the way
// out. A failed ASSERT in here ends only this helper; the calling test runs on.
void quit(PtySession& session)
{
    session.send("q");
    ASSERT_TRUE(session.waitForText("Lose all changes? (y/n)", timeout));
    session.send("y");
    EXPECT_EQ(session.waitForExit(timeout), (ExitStatus{0, 0}));
}

TEST(CommandLineInATerminal, AFileNamedStartsTheEditorWithItShown)
{
    // The argument has no extension, yet the file prepared is song.frx: the name must be completed
    // before it is looked up.
    PtySession session({FRETLY_BINARY, "song"},
                       withWorkFile("song.frx", {{Tab::cellIndex(0, 0, 0), "3"}, {Tab::cellIndex(1, 5, 2), "h"}}));
    ASSERT_TRUE(shows(session, 19, 59, "song.frx"));
    EXPECT_TRUE(shows(session, 1, 1, " E +3---"));
    // The bottom staff starts on row 9 and its cells in screen column 5, so string 5, column 2 is
    // seen at row 9 + 5 = 14, column 5 + 2 = 7.
    EXPECT_TRUE(shows(session, 14, 1, " E +--h-"));
    quit(session);
}

TEST(CommandLineInATerminal, ANewNameStartsAnEmptyTabOfThatName)
{
    PtySession session({FRETLY_BINARY, "new-song"});
    ASSERT_TRUE(shows(session, 19, 59, "new-song.frx"));
    EXPECT_TRUE(shows(session, 6, 1, " E +" + std::string(68, '-') + "+"));
    quit(session);
    // A new name alone must not create a file; quitting without saving leaves the folder without
    // it.
    EXPECT_FALSE(std::filesystem::exists(session.folder() / "new-song.frx"));
}

// A tab whose MusicXML score is far longer than a pipe holds.
std::vector<std::pair<CellIndex, std::string>> fullTab()
{
    std::vector<std::pair<CellIndex, std::string>> cells;
    // Every second column is filled on every string, with a gap between notes so that two digits
    // never stand side by side. The digits vary with the place: staff 0 gets 0, 2, 4, 6, 8, 0 and
    // so on, staff 1 gets 1, 3, 5, 7, 9, 1.
    for (int staff = 0; staff < Tab::Staves; ++staff)
        for (int string = 0; string < Tab::Strings; ++string)
            for (int column = 0; column < Tab::Columns; column += 2)
                cells.emplace_back(Tab::cellIndex(staff, string, column), std::to_string((staff + column) % 10));
    return cells;
}

// Every way the command line ends without the editor: the status, the one
// line on standard error that says why (or none), and the terminal as the
// shell left it.
TEST(CommandLineInATerminal, EveryEndingWithoutTheEditorHasItsStatusAndSaysWhy)
{
    namespace fs = std::filesystem;
    // One run and what it must leave behind. `said` is the whole of row 2, empty for a silent
    // success. The members with defaults may be left off the end of a case.
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int status;
        std::string said;
        std::string redirections = "";
        std::string before = "";  // in the shell, before the editor starts
        PtySession::Prepare prepare = {};
        std::function<void(const fs::path&)> check = {};
    };
    const std::string riff = "riff.frx";
    // Root may enter any folder: the editor then runs as nobody.
    const std::string unprivileged = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
    // In the pipe cases, opening with <> takes both ends at once, so the shell does not block
    // waiting for a partner. In the first, `head` holds the only reading end once the shell closes
    // its own, and leaves after 10 bytes; the score must be longer than the pipe holds, or it
    // would all be written before the reader is missed. In the second, no reader is left when the
    // editor starts, so the short riff is enough.
    const Case cases[] = {
        {"export into a named pipe whose reader leaves", {"--export", "full", "out.musicxml"}, 1,
         "fretly: cannot write out.musicxml: Broken pipe", "",
         "exec 3<>out.musicxml; head -c 10 <&3 >/dev/null & exec 3<&-;",
         [](const fs::path& folder) { ASSERT_EQ(::mkfifo((folder / "out.musicxml").c_str(), 0600), 0); }},
        {"export into a pipe on standard output whose reader has gone", {"--export", "riff", "-"}, 1,
         "fretly: cannot write standard output: Broken pipe", ">&5 5>&-", "exec 4<>pipe 5>pipe; exec 4<&-;",
         [](const fs::path& folder) { ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0); }},
        {"export into a full device", {"--export", "riff", "/dev/full"}, 1,
         "fretly: cannot write /dev/full: No space left on device"},
        {"export to standard output on a full device", {"--export", "riff", "-"}, 1,
         "fretly: cannot write standard output: No space left on device", ">/dev/full"},
        {"export to a closed standard output", {"--export", "riff", "-"}, 1,
         "fretly: cannot write standard output: Bad file descriptor", ">&-"},
        {"export over a read-only file", {"--export", "riff", "kept.tab"}, 1, "fretly: kept.tab is read-only", "", "",
         [](const fs::path& folder) {
             // The content goes in before the write permission is taken away.
             putFile(folder / "kept.tab", "kept");
             fs::permissions(folder / "kept.tab", fs::perms::owner_read);
         },
         [](const fs::path& folder) { EXPECT_EQ(fileBytes(folder / "kept.tab"), "kept"); }},
        {"export as a work file", {"--export", "riff", "copy.frx"}, 0, "", "", "", {},
         [](const fs::path& folder) { EXPECT_EQ(fileBytes(folder / "copy.frx"), fileBytes(folder / "riff.frx")); }},
        {"a start file in a folder that may not be entered", {"closed/song"}, 2,
         "fretly: cannot read closed/song.frx: Permission denied", "", "",
         [](const fs::path& folder) {
             // The file is put in before the folder is closed, since afterwards its owner could
             // not reach inside either.
             fs::create_directory(folder / "closed");
             putFile(folder / "closed" / "song.frx", "");
             fs::permissions(folder / "closed", fs::perms::none);
         }},
        {"a folder as the start file", {"folder.frx"}, 2, "fretly: cannot read folder.frx: Is a directory", "", "",
         [](const fs::path& folder) { fs::create_directory(folder / "folder.frx"); }},
        {"a start file of neither kind", {"foreign.frx"}, 2, "fretly: foreign.frx: neither a work file nor a tab", "",
         "", [](const fs::path& folder) { putFile(folder / "foreign.frx", "\x7f" "ELF\x02\x01\x01"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only this case needs the change of user; the others run as whoever runs the tests.
        const bool closed = c.arguments.front().starts_with("closed/");
        PtySession session(fromShell(c.redirections, c.arguments, c.before, closed ? unprivileged : ""),
                           [&](const fs::path& folder) {
                               // Both work files are there for every case, written before the
                               // case's own preparation, which may add to the folder.
                               withWorkFile(riff, {{Tab::cellIndex(0, 0, 0), "3"}})(folder);
                               withWorkFile("full.frx", fullTab())(folder);
                               // Many cases leave this empty, and calling an empty std::function
                               // throws.
                               if (c.prepare)
                                   c.prepare(folder);
                           });
        EXPECT_EQ(session.waitForExit(timeout), (ExitStatus{c.status, 0}));
        EXPECT_EQ(session.screen().rowText(2), c.said);
        // The message is one line only: nothing follows it, and it has not wrapped.
        EXPECT_EQ(session.screen().rowText(3), "");
        expectTerminalAsFound(session);
        if (c.check)
            c.check(session.folder());
        // A folder without permissions cannot be listed or emptied by its owner, so they are given
        // back before the session ends.
        if (closed)
            fs::permissions(session.folder() / "closed", fs::perms::owner_all);
    }
}

// An export short of memory, under every limit on the address space from
// the least under which the program starts at all to more than it needs: it
// writes its file, or fails with status 1 and says so; it never aborts.
TEST(CommandLineInATerminal, AnExportShortOfMemoryFailsWithAMessage)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer takes far more address space than any limit here";
#endif
    constexpr int mebibyte = 1024 * 1024;
    int written = 0;
    int refused = 0;
    // From 4 to 24 MiB in steps of half a MiB, 41 limits in all; prlimit takes them in bytes.
    for (int limit = 4 * mebibyte; limit <= 24 * mebibyte; limit += mebibyte / 2) {
        const std::string launcher = "prlimit --as=" + std::to_string(limit);
        // A trial run under the same limit. Where even --version does not end with status 0, a
        // failed export would say nothing about the export, so the limit is passed over.
        PtySession starting(fromShell("", {"--version"}, "", launcher));
        if (starting.waitForExit(timeout) != std::optional<ExitStatus>{{0, 0}})
            continue;  // too little to load the program and read its arguments
        SCOPED_TRACE(launcher);
        PtySession session(fromShell("", {"--export", "full", "out.musicxml"}, "", launcher),
                           withWorkFile("full.frx", fullTab()));
        const std::optional<ExitStatus> status = session.waitForExit(timeout);
        if (status == std::optional<ExitStatus>{{0, 0}}) {
            ++written;
            EXPECT_EQ(session.screen().rowText(2), "");
        } else {
            // Anything but success lands here, a death by signal or a timeout included, and then
            // fails the comparison with status 1.
            ++refused;
            EXPECT_EQ(status, (ExitStatus{1, 0}));
            EXPECT_EQ(session.screen().rowText(2), "fretly: cannot write out.musicxml: Cannot allocate memory");
            // A refused export must not leave a partly written file.
            EXPECT_FALSE(std::filesystem::exists(session.folder() / "out.musicxml"));
        }
    }
    // Without these two counts the loop could pass with every limit skipped, or with only one of
    // the two outcomes ever met.
    EXPECT_GT(refused, 0) << "no limit was short of memory";
    EXPECT_GT(written, 0) << "no limit was enough";
}

TEST(CommandLineInATerminal, ExportWritesTheTabByteForByteWithoutTheTerminal)
{
    // Started directly and not through the shell, so any byte on the terminal would be the
    // program's own; none may come.
    PtySession session({FRETLY_BINARY, "--export", "riff", "riff.tab", "--title", "Riff, in E", "--artist", "Anon"},
                       withWorkFile("riff.frx", {{Tab::cellIndex(0, 0, 0), "5"},
                                                 {Tab::cellIndex(0, 0, 1), "h"},
                                                 {Tab::cellIndex(0, 0, 2), "7"},
                                                 {Tab::cellIndex(1, 4, 0), "1"},
                                                 {Tab::cellIndex(1, 4, 1), "2"}}));
    EXPECT_EQ(session.waitForExit(timeout), (ExitStatus{0, 0}));
    EXPECT_EQ(session.bytesReceived(), 0u);

    // Fills the cells with dashes to 68 columns: "5h7" is followed by 65. `cells` must not be
    // longer than 68, as the unsigned subtraction would wrap round.
    const auto line = [](std::string_view label, std::string_view cells, std::string_view closing) {
        return std::string(label) + std::string(cells) + std::string(68 - cells.size(), '-') + std::string(closing) +
               "\r\n";
    };
    // Only the high E and A strings take cells here, the two the riff uses. Two blank lines close
    // each staff.
    const auto staff = [&](std::string_view highE, std::string_view a) {
        return line("E +", highE, "+") + line("B |", "", "|") + line("G |", "", "|") + line("D |", "", "|") +
               line("A |", a, "|") + line("E +", "", "+") + "\r\n\r\n";
    };
    EXPECT_EQ(fileBytes(session.folder() / "riff.tab"),
              "Riff, in E\r\nAnon\r\n\r\n\r\n" + staff("5h7", "") + staff("", "12"));
}

TEST(CommandLineInATerminal, HelpAndVersionOnStandardOutputAnUnknownOptionOnStandardError)
{
    // The stream that should stay unused is sent to /dev/null, so text on row 2 proves that it
    // came by the other one.
    struct Case {
        std::string redirections;  // what the case must not need
        std::vector<std::string> arguments;
        int status;
        std::string firstLine;
    };
    const Case cases[] = {
        {"2>/dev/null", {"--help"}, 0, "Usage: fretly [FILE]"},
        {"2>/dev/null", {"--version"}, 0, "fretly 2.3"},
        {">/dev/null", {"--frets"}, 2, "fretly: unknown option --frets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        PtySession session(fromShell(c.redirections, c.arguments));
        EXPECT_EQ(session.waitForExit(timeout), (ExitStatus{c.status, 0}));
        EXPECT_EQ(session.screen().rowText(2), c.firstLine);
        expectTerminalAsFound(session);
    }
}

}  // namespace
