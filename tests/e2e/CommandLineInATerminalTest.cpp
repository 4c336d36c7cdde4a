// The command line as a user types it in a terminal: a work file to start
// with, a name that is new, a file that cannot be shown, an export, help,
// version and an unknown option.
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "e2e/TerminalChecks.h"
#include "files/WorkFileFormat.h"
#include "support/WorkingFolder.h"

namespace {

using namespace TerminalChecks;

// The editor started by a shell that has written a line on the screen first,
// with the arguments and the redirections given.
std::vector<std::string> fromShell(const std::string& redirections, const std::vector<std::string>& arguments)
{
    // With "sh -c", the first word after the script becomes $0 and the rest "$@", so the binary's
    // path and its arguments need no quoting. The text of shellLine stands between single quotes
    // and must hold none itself. Because of exec the program takes the shell's place, and the exit
    // status the session sees is the program's own.
    std::vector<std::string> command = {
        "/bin/sh", "-c", std::string("printf '%s\\n' '") + shellLine + "'; exec \"$0\" \"$@\" " + redirections,
        FRETLY_BINARY};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

PtySession::Prepare withWorkFile(const std::string& name, const std::vector<std::pair<CellIndex, std::string>>& cells)
{
    // Captures by copy: the name and cells are often temporaries of the caller, gone by the time
    // the session runs this.
    return [=](const std::filesystem::path& folder) {
        auto document = std::make_unique<TabDocument>();
        for (const auto& [index, text] : cells)
            (*document)[index] = text;
        putFile(folder / name, WorkFileFormat::write(*document, EditorState{}));
    };
}

// An ASSERT that fails here returns from this helper only, not from the test that called it.
void quit(PtySession& session)
{
    session.send("q");
    ASSERT_TRUE(session.waitForText("Lose all changes? (y/n)", timeout));
    session.send("y");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(session.waitForExit(timeout), (ExitStatus{0, 0}));
}

TEST(CommandLineInATerminal, AFileNamedStartsTheEditorWithItShown)
{
    // The argument has no extension but the file does, so the name must be completed to song.frx.
    // Staff 1 starts on row 9, so its string 5 is row 14, and cell 2 lies at screen column 5 + 2 =
    // 7.
    PtySession session({FRETLY_BINARY, "song"},
                       withWorkFile("song.frx", {{Tab::cellIndex(0, 0, 0), "3"}, {Tab::cellIndex(1, 5, 2), "h"}}));
    ASSERT_TRUE(shows(session, 19, 59, "song.frx"));
    EXPECT_TRUE(shows(session, 1, 1, " E +3---"));
    EXPECT_TRUE(shows(session, 14, 1, " E +--h-"));
    quit(session);
}

TEST(CommandLineInATerminal, ANewNameStartsAnEmptyTabOfThatName)
{
    PtySession session({FRETLY_BINARY, "new-song"});
    ASSERT_TRUE(shows(session, 19, 59, "new-song.frx"));
    EXPECT_TRUE(shows(session, 6, 1, " E +" + std::string(68, '-') + "+"));
    quit(session);
    // Checked after the exit, so a file written while quitting would be caught too.
    EXPECT_FALSE(std::filesystem::exists(session.folder() / "new-song.frx"));
}

TEST(CommandLineInATerminal, AFileThatCannotBeShownIsReportedAndTheTerminalLeftAlone)
{
    // The ELF literal is split after \x7f because the E that follows would be read as another hex
    // digit.
    const std::pair<std::string, PtySession::Prepare> cases[] = {
        {"folder.frx", [](const std::filesystem::path& folder) { std::filesystem::create_directory(folder / "folder.frx"); }},
        {"foreign.frx", [](const std::filesystem::path& folder) { putFile(folder / "foreign.frx", "\x7f" "ELF\x02\x01\x01"); }},
    };
    for (const auto& [name, prepare] : cases) {
        SCOPED_TRACE(name);
        PtySession session(fromShell("", {name}), prepare);
        EXPECT_EQ(session.waitForExit(timeout), (ExitStatus{2, 0}));
        // Row 1 holds the shell's line, so the message is on row 2; an empty row 3 shows that
        // nothing follows it.
        EXPECT_EQ(session.screen().rowText(2), "fretly: " + name + ": neither a work file nor a tab");
        EXPECT_EQ(session.screen().rowText(3), "");
        expectTerminalAsFound(session);
    }
}

TEST(CommandLineInATerminal, ExportWritesTheTabByteForByteWithoutTheTerminal)
{
    PtySession session({FRETLY_BINARY, "--export", "riff", "riff.tab", "--title", "Riff, in E", "--artist", "Anon"},
                       withWorkFile("riff.frx", {{Tab::cellIndex(0, 0, 0), "5"},
                                                 {Tab::cellIndex(0, 0, 1), "h"},
                                                 {Tab::cellIndex(0, 0, 2), "7"},
                                                 {Tab::cellIndex(1, 4, 0), "1"},
                                                 {Tab::cellIndex(1, 4, 1), "2"}}));
    EXPECT_EQ(session.waitForExit(timeout), (ExitStatus{0, 0}));
    EXPECT_EQ(session.bytesReceived(), 0u);

    // Pads the cells to 68 with dashes: "5h7" gets 65. More than 68 cells would wrap the unsigned
    // subtraction.
    const auto line = [](std::string_view label, std::string_view cells, std::string_view closing) {
        return std::string(label) + std::string(cells) + std::string(68 - cells.size(), '-') + std::string(closing) +
               "\r\n";
    };
    // Only the two strings that the test fills are parameters.
    const auto staff = [&](std::string_view highE, std::string_view a) {
        return line("E +", highE, "+") + line("B |", "", "|") + line("G |", "", "|") + line("D |", "", "|") +
               line("A |", a, "|") + line("E +", "", "+") + "\r\n\r\n";
    };
    // Comparing the whole file also shows that the export stops after the second staff, the last
    // with notes.
    EXPECT_EQ(fileBytes(session.folder() / "riff.tab"),
              "Riff, in E\r\nAnon\r\n\r\n\r\n" + staff("5h7", "") + staff("", "12"));
}

TEST(CommandLineInATerminal, HelpAndVersionOnStandardOutputAnUnknownOptionOnStandardError)
{
    struct Case {
        std::string redirections;  // what the case must not need
        std::vector<std::string> arguments;
        int status;
        std::string firstLine;
    };
    // Each case discards the stream that should stay unused, so text sent to the wrong one leaves
    // row 2 without the expected line.
    const Case cases[] = {
        {"2>/dev/null", {"--help"}, 0, "Usage: fretly [FILE]"},
        {"2>/dev/null", {"--version"}, 0, "fretly 1.0.0"},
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
