// A tab cut short by a closed terminal or a stop signal is saved as a work
// file that Load gives back whole; nothing is saved of an empty tab, and a
// file that was there is never replaced.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include <gtest/gtest.h>

#include "e2e/TerminalChecks.h"
#include "files/WorkFileFormat.h"
#include "support/WorkingFolder.h"

namespace {

using namespace TerminalChecks;
namespace fs = std::filesystem;

const std::string errorsFile = "errors.txt";
const std::string savedMessage = "fretly: the tab is saved in fretly-rescue.frx; Load it to go on\n";

// The editor with its standard error in a file of its folder. Either it
// leads the terminal's session, or a shell that ignores hang-ups does: then
// no SIGHUP comes when the terminal closes, only the end of its input.
std::vector<std::string> editorCommand(bool leadsSession)
{
    const std::string run = "\"$0\" 2>" + errorsFile;
    return {"/bin/sh", "-c", leadsSession ? "exec " + run : "trap '' HUP; " + run, FRETLY_BINARY};
}

// Notes on two staves, the second page shown, chord mode on: each key is
// sent once the one before shows.
void typeNotes(PtySession& session)
{
    struct Step {
        const char* keys;
        int row, column;
        const char* shown;
    };
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    for (const auto& [keys, row, column, shown] : {Step{"5h7", 1, 5, "5h7"}, Step{"<Down>", 2, 8, "█"},
                                                   Step{"9", 2, 8, "9"}, Step{"<PageDown>", 9, 74, "3"},
                                                   Step{"3", 2, 9, "3"}, Step{"c", 1, 79, "C"}}) {
        session.send(keys);
        ASSERT_TRUE(shows(session, row, column, shown)) << keys;
    }
}

// Saves the tab as work.frx through the prompts.
void saveAsWork(PtySession& session)
{
    session.send("s");
    ASSERT_TRUE(shows(session, 23, 1, "Enter Filename:? "));
    session.send("work<Enter>");
    ASSERT_TRUE(shows(session, 23, 1, "Saved work.frx" + std::string(48, ' ')));
    ASSERT_TRUE(fs::exists(session.folder() / "work.frx"));
}

// The cells of the two staff windows as shown, the cursor's left out (it
// blinks).
std::vector<std::string> staves(const VirtualScreen& screen, const WorkFile::Cursor& cursor)
{
    std::vector<std::string> cells;
    for (int row = 1; row <= 14; ++row)
        for (int column = 1; column <= 80; ++column)
            cells.push_back(row == cursor.row && column == cursor.column ? "" : screen.cell(row, column).text);
    return cells;
}

// A second run started with the rescue file shows the staves as they were.
void expectShownAgain(const fs::path& rescueFile, const std::vector<std::string>& before, const WorkFile::Cursor& cursor)
{
    PtySession again({FRETLY_BINARY, rescueFile.string()});
    EXPECT_TRUE(again.waitUntil([&](const VirtualScreen& s) { return staves(s, cursor) == before; }, timeout));
}

void hangUp(PtySession& session)
{
    session.hangUp();
}

std::function<void(PtySession&)> sendSignal(int number)
{
    return [number](PtySession& session) { session.signal(number); };
}

struct CutShort {
    const char* what;
    bool leadsSession;
    bool shrinkFirst;  // the terminal too small, so that no key is read
    std::function<void(PtySession&)> end;
    bool terminalStays;
};

TEST(RescueInATerminal, ACutShortRunSavesTheTabAsAWorkFileThatLoadGivesBack)
{
    const CutShort endings[] = {
        {"terminal closed", true, false, hangUp, false},
        {"terminal closed, input ends", false, false, hangUp, false},
        {"terminal closed while too small", false, true, hangUp, false},
        {"SIGHUP", true, false, sendSignal(SIGHUP), true},
        {"SIGTERM", true, false, sendSignal(SIGTERM), true},
        {"SIGINT", true, false, sendSignal(SIGINT), true},
    };
    for (const CutShort& ending : endings) {
        SCOPED_TRACE(ending.what);
        PtySession session(editorCommand(ending.leadsSession));
        typeNotes(session);
        saveAsWork(session);
        const WorkFile::Cursor cursor{2, 10};  // after the notes typed
        const std::vector<std::string> shown = staves(session.screen(), cursor);
        if (ending.shrinkFirst) {
            session.resize(20, 60);
            ASSERT_TRUE(session.waitForText("Fretly needs a terminal of 80 x 25", timeout));
        }

        ending.end(session);

        EXPECT_EQ(session.waitForExit(timeout), (ExitStatus{1, 0}));
        if (ending.terminalStays) {
            EXPECT_FALSE(session.screen().altScreen());
        }
        EXPECT_EQ(fileBytes(session.folder() / errorsFile), savedMessage);
        const std::string rescued = fileBytes(session.folder() / "fretly-rescue.frx");
        EXPECT_EQ(rescued, fileBytes(session.folder() / "work.frx")) << "not what Save writes";
        const WorkFile file = WorkFileFormat::read(rescued);
        const std::vector<std::pair<CellIndex, TabCell>> cells = {
            {Tab::cellIndex(0, 0, 0), "5"}, {Tab::cellIndex(0, 0, 1), "h"},
            {Tab::cellIndex(0, 0, 2), "7"}, {Tab::cellIndex(0, 1, 3), "9"}, {Tab::cellIndex(1, 1, 4), "3"}};
        EXPECT_EQ(file.cells, cells);
        EXPECT_EQ(file.topStaff, 1);
        EXPECT_EQ(file.chordMode, true);
        ASSERT_TRUE(file.cursor);
        EXPECT_EQ(file.cursor->row, cursor.row);
        EXPECT_EQ(file.cursor->column, cursor.column);
        expectShownAgain(session.folder() / "fretly-rescue.frx", shown, cursor);
    }
}

TEST(RescueInATerminal, ATakenNameIsNeverReplaced)
{
    const std::string theirs = "someone else's\r\n";
    PtySession session(editorCommand(true), [&](const fs::path& folder) { putFile(folder / "fretly-rescue.frx", theirs); });
    typeNotes(session);

    session.signal(SIGHUP);

    EXPECT_EQ(session.waitForExit(timeout), (ExitStatus{1, 0}));
    EXPECT_EQ(fileBytes(session.folder() / "fretly-rescue.frx"), theirs);
    EXPECT_EQ(WorkFileFormat::read(fileBytes(session.folder() / "fretly-rescue-2.frx")).cells.size(), 5u);
    EXPECT_EQ(fileBytes(session.folder() / errorsFile),
              "fretly: the tab is saved in fretly-rescue-2.frx; Load it to go on\n");
}

// Nothing to save: the run ends by the signal, as without a rescue.
TEST(RescueInATerminal, AnEmptyTabLeavesNoFile)
{
    const CutShort endings[] = {
        {"terminal closed", true, false, hangUp, false},
        {"SIGTERM", true, false, sendSignal(SIGTERM), true},
    };
    for (const CutShort& ending : endings) {
        SCOPED_TRACE(ending.what);
        PtySession session(editorCommand(true));
        ASSERT_TRUE(session.waitForText(helpHint, timeout));

        ending.end(session);

        EXPECT_EQ(session.waitForExit(timeout), (ExitStatus{0, ending.terminalStays ? SIGTERM : SIGHUP}));
        EXPECT_EQ(listingOf(session.folder()), errorsFile + "\n");
        EXPECT_EQ(fileBytes(session.folder() / errorsFile), "");
    }
}

// A folder that refuses new files, for an unprivileged user: run as nobody
// where the tests run as root.
std::vector<std::string> editorUnprivileged()
{
    if (geteuid() != 0)
        return {FRETLY_BINARY};
    return {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", FRETLY_BINARY};
}

TEST(RescueInATerminal, AFolderThatRefusesTheFileGetsAMessageAndLosesNothing)
{
    const std::string riff = "FRETLY WORK FILE\r\nversion 1\r\nend\r\n";
    PtySession session(editorUnprivileged(), [&](const fs::path& folder) {
        putFile(folder / "riff.frx", riff);
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    });
    typeNotes(session);

    session.signal(SIGTERM);

    EXPECT_EQ(session.waitForExit(timeout), (ExitStatus{1, 0}));
    EXPECT_FALSE(session.screen().altScreen());
    EXPECT_TRUE(session.screen().contains("fretly: the tab could not be saved")) << session.screen().rowText(1);
    EXPECT_EQ(listingOf(session.folder()), "riff.frx\n");
    EXPECT_EQ(fileBytes(session.folder() / "riff.frx"), riff);
}

}  // namespace
