// A tab cut short by a closed terminal, an ending signal or an uncaught
// exception is saved as a work file that Load gives back whole; nothing is
// saved of an empty tab or one as it was saved or loaded, and a file that
// was there is never replaced.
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
    workFileCommand(session, "s", "work", nullptr, "Saved work.frx");
    ASSERT_TRUE(fs::exists(session.folder() / "work.frx"));
}

// A note typed at the cursor and erased again: the tab is as saved, but the
// work since is unsaved.
void typeAndErase(PtySession& session)
{
    for (const char* key : {"5", "<Delete>"}) {
        session.send(key);
        session.readFor(std::chrono::milliseconds(300));
    }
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
        {"SIGQUIT", true, false, sendSignal(SIGQUIT), true},
        {"SIGUSR1", true, false, sendSignal(SIGUSR1), true},
        {"SIGUSR2", true, false, sendSignal(SIGUSR2), true},
        {"SIGALRM", true, false, sendSignal(SIGALRM), true},
        {"SIGXCPU", true, false, sendSignal(SIGXCPU), true},
        {"SIGPIPE", true, false, sendSignal(SIGPIPE), true},
    };
    for (const CutShort& ending : endings) {
        SCOPED_TRACE(ending.what);
        PtySession session(editorCommand(ending.leadsSession));
        typeNotes(session);
        saveAsWork(session);
        typeAndErase(session);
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

// Memory running out (a test build throws std::bad_alloc on F12): the tab
// is saved before the message and the exit.
TEST(RescueInATerminal, AnUncaughtExceptionSavesTheTabFirst)
{
    const std::string run = std::string("\"$0\" 2>") + errorsFile;
    PtySession session({"/bin/sh", "-c", "exec " + run, FRETLY_FAULTY});
    typeNotes(session);

    session.send("<F12>");

    EXPECT_EQ(session.waitForExit(timeout), (ExitStatus{1, 0}));
    EXPECT_FALSE(session.screen().altScreen());
    EXPECT_EQ(fileBytes(session.folder() / errorsFile), savedMessage + "fretly: std::bad_alloc\n");
    EXPECT_EQ(WorkFileFormat::read(fileBytes(session.folder() / "fretly-rescue.frx")).cells.size(), 5u);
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

// Nothing unsaved after a Save or a Load: a hang-up then leaves no file.
TEST(RescueInATerminal, ATabAsSavedOrLoadedLeavesNoFile)
{
    for (const bool load : {false, true}) {
        SCOPED_TRACE(load ? "after a Load" : "after a Save");
        PtySession session(editorCommand(true));
        typeNotes(session);
        saveAsWork(session);
        if (load) {
            session.send("5");
            workFileCommand(session, "l", "work", "y");
        }

        session.hangUp();

        EXPECT_EQ(session.waitForExit(timeout), (ExitStatus{0, SIGHUP}));
        EXPECT_EQ(listingOf(session.folder()), errorsFile + "\nwork.frx\n");
        const fs::path journals = session.stateHome() / "fretly";
        EXPECT_TRUE(!fs::exists(journals) || listingOf(journals).empty());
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

void makeReadOnly(const fs::path& folder)
{
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
}

// The current folder takes no file: the rescue file goes into the state
// folder, and the message names it there.
TEST(RescueInATerminal, AFolderThatRefusesTheFileSendsItToTheStateFolder)
{
    const TempFolder state;
    if (geteuid() == 0) {
        ASSERT_EQ(chown(state.path().c_str(), 65534, 65534), 0);
    }
    TerminalOptions options;
    options.stateHome = state.path().string();
    PtySession session(editorUnprivileged(), options, makeReadOnly);
    typeNotes(session);

    session.signal(SIGTERM);

    EXPECT_EQ(session.waitForExit(timeout), (ExitStatus{1, 0}));
    const fs::path rescued = state.path() / "fretly" / "fretly-rescue.frx";
    EXPECT_TRUE(session.screen().contains("fretly: the tab is saved in " + rescued.string()))
        << session.screen().rowText(1);
    EXPECT_EQ(WorkFileFormat::read(fileBytes(rescued)).cells.size(), 5u);
    EXPECT_EQ(listingOf(session.folder()), "");
    EXPECT_EQ(listingOf(state.path() / "fretly"), "fretly-rescue.frx\n") << "the journal is gone";
}

// Neither the current folder nor the state folder takes it: a message, and
// every file stays as it was.
TEST(RescueInATerminal, AFolderThatRefusesTheFileGetsAMessageAndLosesNothing)
{
    const std::string riff = "FRETLY WORK FILE\r\nversion 1\r\nend\r\n";
    PtySession session(editorUnprivileged(), [&](const fs::path& folder) {
        putFile(folder / "riff.frx", riff);
        makeReadOnly(folder);
    });
    makeReadOnly(session.stateHome());
    typeNotes(session);

    session.signal(SIGTERM);

    EXPECT_EQ(session.waitForExit(timeout), (ExitStatus{1, 0}));
    EXPECT_FALSE(session.screen().altScreen());
    EXPECT_TRUE(session.screen().contains("fretly: the tab could not be saved")) << session.screen().rowText(1);
    EXPECT_EQ(listingOf(session.folder()), "riff.frx\n");
    EXPECT_EQ(fileBytes(session.folder() / "riff.frx"), riff);
}

}  // namespace
