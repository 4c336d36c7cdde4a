// A tab cut short by a closed terminal, an ending signal or an uncaught
// exception is saved as a work file that Load gives back whole; nothing is
// saved of an empty tab or one as it was saved or loaded, a file that was
// there is never replaced, and a folder that takes no file sends it to the
// state folder or gets a message.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

#include "e2e/TerminalChecks.h"
#include "files/WorkFileFormat.h"
#include "support/WorkingFolder.h"

namespace {

using namespace TerminalChecks;
namespace fs = std::filesystem;

const std::string errorsFile = "errors.txt";
const std::string theirs = "someone else's\r\n";
const std::string riff = "FRETLY WORK FILE\r\nversion 1\r\nend\r\n";

// How the editor is started.
enum class Start {
    LeadingSession,  // it leads the terminal's session
    // A shell that ignores hang-ups leads it: no SIGHUP comes when the
    // terminal closes, only the end of its input.
    BehindShell,
    Faulty,  // the test build whose F12 throws std::bad_alloc, as memory running out would
    // As user 65534 where the tests run as root, so that a read-only folder
    // refuses; its standard error is the terminal.
    Unprivileged,
};

// What the folders hold at the start.
enum class Folders {
    Empty,
    RescueNameTaken,  // someone else's fretly-rescue.frx
    ReadOnly,         // the current folder takes no file; the state folder does
    BothReadOnly,     // neither takes one; riff.frx stands in the current folder
};

// What is done before the end.
enum class Work {
    Nothing,
    Notes,  // on two staves, the second page shown, chord mode on
    NotesSaved,  // and saved as work.frx
    NotesSavedThenChanged,  // a note typed and erased after the Save: the tab as saved, the work unsaved
    NotesSavedAndLoaded,  // a note typed after the Save, then work.frx loaded again
};

// How the run ends: a signal, or the terminal closed when none.
struct Ending {
    std::optional<int> signal;
    bool faultKey = false;  // F12 of the faulty build
};

const Ending hangUp{};
Ending sent(int number)
{
    return {number};
}
const Ending faultKey{std::nullopt, true};

// Where the rescue file is written.
enum class Rescued { Nowhere, InFolder, UnderSecondName, InStateFolder };

struct Case {
    const char* what;
    Start start;
    Folders folders;
    Work work;
    bool shrinkFirst;  // the terminal too small when it ends, so that no key is read
    Ending ending;
    ExitStatus status;
    Rescued rescued;
    // What standard error says ("STATE" stands for the state folder) and
    // what the current folder holds afterwards.
    std::string message;
    std::string listing;
};

const std::string savedIn = "fretly: the tab is saved in ";
const std::string loadIt = "; Load it to go on\n";
const std::string saved = savedIn + "fretly-rescue.frx" + loadIt;

const Case cases[] = {
    {"terminal closed", Start::LeadingSession, Folders::Empty, Work::NotesSavedThenChanged, false, hangUp, {1, 0},
     Rescued::InFolder, saved, "errors.txt\nfretly-rescue.frx\nwork.frx\n"},
    {"terminal closed, input ends", Start::BehindShell, Folders::Empty, Work::NotesSavedThenChanged, false, hangUp,
     {1, 0}, Rescued::InFolder, saved, "errors.txt\nfretly-rescue.frx\nwork.frx\n"},
    {"terminal closed while too small", Start::BehindShell, Folders::Empty, Work::NotesSavedThenChanged, true, hangUp,
     {1, 0}, Rescued::InFolder, saved, "errors.txt\nfretly-rescue.frx\nwork.frx\n"},
    {"SIGHUP", Start::LeadingSession, Folders::Empty, Work::NotesSavedThenChanged, false, sent(SIGHUP), {1, 0},
     Rescued::InFolder, saved, "errors.txt\nfretly-rescue.frx\nwork.frx\n"},
    {"SIGTERM", Start::LeadingSession, Folders::Empty, Work::NotesSavedThenChanged, false, sent(SIGTERM), {1, 0},
     Rescued::InFolder, saved, "errors.txt\nfretly-rescue.frx\nwork.frx\n"},
    {"SIGINT", Start::LeadingSession, Folders::Empty, Work::NotesSavedThenChanged, false, sent(SIGINT), {1, 0},
     Rescued::InFolder, saved, "errors.txt\nfretly-rescue.frx\nwork.frx\n"},
    {"SIGQUIT", Start::LeadingSession, Folders::Empty, Work::NotesSavedThenChanged, false, sent(SIGQUIT), {1, 0},
     Rescued::InFolder, saved, "errors.txt\nfretly-rescue.frx\nwork.frx\n"},
    {"SIGUSR1", Start::LeadingSession, Folders::Empty, Work::NotesSavedThenChanged, false, sent(SIGUSR1), {1, 0},
     Rescued::InFolder, saved, "errors.txt\nfretly-rescue.frx\nwork.frx\n"},
    {"SIGUSR2", Start::LeadingSession, Folders::Empty, Work::NotesSavedThenChanged, false, sent(SIGUSR2), {1, 0},
     Rescued::InFolder, saved, "errors.txt\nfretly-rescue.frx\nwork.frx\n"},
    {"SIGALRM", Start::LeadingSession, Folders::Empty, Work::NotesSavedThenChanged, false, sent(SIGALRM), {1, 0},
     Rescued::InFolder, saved, "errors.txt\nfretly-rescue.frx\nwork.frx\n"},
    {"SIGXCPU", Start::LeadingSession, Folders::Empty, Work::NotesSavedThenChanged, false, sent(SIGXCPU), {1, 0},
     Rescued::InFolder, saved, "errors.txt\nfretly-rescue.frx\nwork.frx\n"},
    {"SIGPIPE", Start::LeadingSession, Folders::Empty, Work::NotesSavedThenChanged, false, sent(SIGPIPE), {1, 0},
     Rescued::InFolder, saved, "errors.txt\nfretly-rescue.frx\nwork.frx\n"},
    {"an uncaught exception: the tab is saved before the message", Start::Faulty, Folders::Empty, Work::Notes, false,
     faultKey, {1, 0}, Rescued::InFolder, saved + "fretly: std::bad_alloc\n", "errors.txt\nfretly-rescue.frx\n"},
    {"a taken name is never replaced", Start::LeadingSession, Folders::RescueNameTaken, Work::Notes, false,
     sent(SIGHUP), {1, 0}, Rescued::UnderSecondName, savedIn + "fretly-rescue-2.frx" + loadIt,
     "errors.txt\nfretly-rescue-2.frx\nfretly-rescue.frx\n"},
    {"an empty tab, terminal closed", Start::LeadingSession, Folders::Empty, Work::Nothing, false, hangUp,
     {0, SIGHUP}, Rescued::Nowhere, "", "errors.txt\n"},
    {"an empty tab, SIGTERM", Start::LeadingSession, Folders::Empty, Work::Nothing, false, sent(SIGTERM),
     {0, SIGTERM}, Rescued::Nowhere, "", "errors.txt\n"},
    {"a tab as saved", Start::LeadingSession, Folders::Empty, Work::NotesSaved, false, hangUp, {0, SIGHUP},
     Rescued::Nowhere, "", "errors.txt\nwork.frx\n"},
    {"a tab as loaded", Start::LeadingSession, Folders::Empty, Work::NotesSavedAndLoaded, false, hangUp,
     {0, SIGHUP}, Rescued::Nowhere, "", "errors.txt\nwork.frx\n"},
    {"a folder that takes no file sends it to the state folder", Start::Unprivileged, Folders::ReadOnly, Work::Notes,
     false, sent(SIGTERM), {1, 0}, Rescued::InStateFolder, savedIn + "STATE/fretly-rescue.frx" + loadIt, ""},
    {"neither folder takes it: a message, and every file as it was", Start::Unprivileged, Folders::BothReadOnly,
     Work::Notes, false, sent(SIGTERM), {1, 0}, Rescued::Nowhere,
     "fretly: the tab could not be saved: no rescue file could be written in this folder or in STATE\n",
     "riff.frx\n"},
};

bool errorsInFile(const Case& c)
{
    return c.start != Start::Unprivileged;
}

std::vector<std::string> commandOf(const Case& c)
{
    if (c.start == Start::Unprivileged) {
        if (geteuid() != 0)
            return {FRETLY_BINARY};
        return {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", FRETLY_BINARY};
    }
    const std::string run = "\"$0\" 2>" + errorsFile;
    return {"/bin/sh", "-c", c.start == Start::BehindShell ? "trap '' HUP; " + run : "exec " + run,
            c.start == Start::Faulty ? FRETLY_FAULTY : FRETLY_BINARY};
}

void makeReadOnly(const fs::path& folder)
{
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
}

PtySession::Prepare prepareFor(Folders folders)
{
    return [folders](const fs::path& folder) {
        if (folders == Folders::RescueNameTaken)
            putFile(folder / "fretly-rescue.frx", theirs);
        if (folders == Folders::BothReadOnly)
            putFile(folder / "riff.frx", riff);
        if (folders == Folders::ReadOnly || folders == Folders::BothReadOnly)
            makeReadOnly(folder);
    };
}

// The state folder of the run: the user's own where the current folder
// takes no file (read-only too where neither does), the session's otherwise.
void prepareStateFolder(Folders folders, const TempFolder& state, TerminalOptions& options)
{
    if (folders != Folders::ReadOnly && folders != Folders::BothReadOnly)
        return;
    if (folders == Folders::ReadOnly && geteuid() == 0) {
        ASSERT_EQ(chown(state.path().c_str(), 65534, 65534), 0);
    }
    if (folders == Folders::BothReadOnly)
        makeReadOnly(state.path());
    options.stateHome = state.path().string();
}

// Notes on two staves, the second page shown, chord mode on: each key is
// sent once the one before shows. The cursor ends at row 2, column 10.
const WorkFile::Cursor cursorAfterNotes{2, 10};

void typeNotes(PtySession& session)
{
    struct Step {
        const char* keys;
        int row, column;
        const char* shown;
    };
    for (const auto& [keys, row, column, shown] : {Step{"5h7", 1, 5, "5h7"}, Step{"<Down>", 2, 8, "█"},
                                                   Step{"9", 2, 8, "9"}, Step{"<PageDown>", 9, 74, "3"},
                                                   Step{"3", 2, 9, "3"}, Step{"c", 1, 79, "C"}}) {
        session.send(keys);
        ASSERT_TRUE(shows(session, row, column, shown)) << keys;
    }
}

// A note typed and erased again (chord mode off meanwhile, so that each
// key shows at once where the cursor is not).
void typeAndErase(PtySession& session)
{
    struct Step {
        const char* keys;
        int row, column;
        const char* shown;
    };
    for (const auto& [keys, row, column, shown] : {Step{"c", 1, 79, " "}, Step{"5", 2, 10, "5"},
                                                   Step{"<Backspace>", 2, 10, "█"}, Step{"c", 1, 79, "C"}}) {
        session.send(keys);
        ASSERT_TRUE(shows(session, row, column, shown)) << keys;
    }
}

void doWork(PtySession& session, Work work)
{
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    if (work == Work::Nothing)
        return;
    typeNotes(session);
    if (work == Work::Notes)
        return;
    workFileCommand(session, "s", "work", nullptr, "Saved work.frx");
    if (work == Work::NotesSavedThenChanged)
        typeAndErase(session);
    if (work == Work::NotesSavedAndLoaded) {
        session.send("5");
        workFileCommand(session, "l", "work", "y");
    }
}

void end(PtySession& session, const Ending& ending)
{
    if (ending.faultKey)
        session.send("<F12>");
    else if (ending.signal)
        session.signal(*ending.signal);
    else
        session.hangUp();
}

// The cells of the two staff windows as shown, the cursor's left out (it
// blinks).
std::vector<std::string> staves(const VirtualScreen& screen)
{
    std::vector<std::string> cells;
    for (int row = 1; row <= 14; ++row)
        for (int column = 1; column <= 80; ++column) {
            const bool cursor = row == cursorAfterNotes.row && column == cursorAfterNotes.column;
            cells.push_back(cursor ? "" : screen.cell(row, column).text);
        }
    return cells;
}

// The rescue file holds the notes, the view, the options and the cursor,
// and a run started with it shows the staves as they were.
void expectRescued(const fs::path& rescueFile, const std::vector<std::string>& shown)
{
    const WorkFile file = WorkFileFormat::read(fileBytes(rescueFile));
    const std::vector<std::pair<CellIndex, TabCell>> cells = {
        {Tab::cellIndex(0, 0, 0), "5"}, {Tab::cellIndex(0, 0, 1), "h"}, {Tab::cellIndex(0, 0, 2), "7"},
        {Tab::cellIndex(0, 1, 3), "9"}, {Tab::cellIndex(1, 1, 4), "3"}};
    EXPECT_EQ(file.cells, cells);
    EXPECT_EQ(file.topStaff, 1);
    EXPECT_EQ(file.chordMode, true);
    ASSERT_TRUE(file.cursor);
    EXPECT_EQ(file.cursor->row, cursorAfterNotes.row);
    EXPECT_EQ(file.cursor->column, cursorAfterNotes.column);
    PtySession again({FRETLY_BINARY, rescueFile.string()});
    EXPECT_TRUE(again.waitUntil([&](const VirtualScreen& s) { return staves(s) == shown; }, timeout));
}

std::string replaced(std::string text, const std::string& marker, const std::string& by)
{
    if (const std::size_t at = text.find(marker); at != std::string::npos)
        text.replace(at, marker.size(), by);
    return text;
}

TEST(RescueInATerminal, EveryEndingThatCanRunCodeSavesWhatIsUnsavedAndTouchesNothingElse)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TempFolder ownState;
        TerminalOptions options;
        prepareStateFolder(c.folders, ownState, options);
        PtySession session(commandOf(c), options, prepareFor(c.folders));
        doWork(session, c.work);
        const std::vector<std::string> shown = staves(session.screen());
        if (c.shrinkFirst) {
            session.resize(20, 60);
            ASSERT_TRUE(session.waitForText("Fretly needs a terminal of 80 x 25", timeout));
        }

        end(session, c.ending);

        EXPECT_EQ(session.waitForExit(timeout), c.status);
        if (c.ending.signal || c.ending.faultKey) {
            EXPECT_FALSE(session.screen().altScreen());
        }
        const fs::path stateFolder = session.stateHome() / "fretly";
        const std::string message = replaced(c.message, "STATE", stateFolder.string());
        if (errorsInFile(c)) {
            EXPECT_EQ(fileBytes(session.folder() / errorsFile), message);
        } else {
            // The first row of the message, which the terminal wraps.
            const std::string firstRow = message.substr(0, std::min<std::size_t>(message.find('\n'), 80));
            EXPECT_TRUE(session.screen().contains(firstRow)) << session.screen().rowText(1);
        }
        EXPECT_EQ(listingOf(session.folder()), c.listing);
        if (c.folders == Folders::RescueNameTaken) {
            EXPECT_EQ(fileBytes(session.folder() / "fretly-rescue.frx"), theirs);
        }
        if (c.folders == Folders::BothReadOnly) {
            EXPECT_EQ(fileBytes(session.folder() / "riff.frx"), riff);
        }

        const fs::path rescueFile = c.rescued == Rescued::InFolder          ? session.folder() / "fretly-rescue.frx"
                                    : c.rescued == Rescued::UnderSecondName ? session.folder() / "fretly-rescue-2.frx"
                                                                            : stateFolder / "fretly-rescue.frx";
        if (c.rescued != Rescued::Nowhere)
            expectRescued(rescueFile, shown);
        if (c.rescued == Rescued::InFolder && c.work == Work::NotesSavedThenChanged) {
            EXPECT_EQ(fileBytes(rescueFile), fileBytes(session.folder() / "work.frx")) << "not what Save writes";
        }
        // A written rescue file removes the journal; nothing unsaved leaves none.
        if (c.rescued != Rescued::Nowhere || c.status.code == 0) {
            const std::string left = fs::exists(stateFolder) ? listingOf(stateFolder) : "";
            EXPECT_EQ(left, c.rescued == Rescued::InStateFolder ? "fretly-rescue.frx\n" : "") << "the journal is left";
        }
    }
}

}  // namespace
