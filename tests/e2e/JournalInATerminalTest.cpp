// The recovery journal in a real terminal: a run killed outright (SIGKILL,
// as the out-of-memory killer does) leaves it, the next start in the same
// folder offers it and brings the tab back; it is gone after "n", a clean
// quit, a Save and a Load; a damaged one is reported and kept; two editors
// keep one each.
#include <signal.h>
#include <sys/stat.h>

#include <regex>

#include <gtest/gtest.h>

#include "e2e/TerminalChecks.h"
#include "support/WorkingFolder.h"

namespace {

using namespace TerminalChecks;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Past the journal's delay: the change is written.
constexpr auto journalWritten = 1500ms;

// The editor started in `folder`, keeping its state in `stateHome`.
PtySession editorIn(const fs::path& folder, const fs::path& stateHome, const std::vector<std::string>& arguments = {})
{
    std::vector<std::string> command = {"/bin/sh", "-c", "cd \"$1\" && shift && exec \"$@\"", FRETLY_BINARY,
                                        folder.string(), FRETLY_BINARY};
    command.insert(command.end(), arguments.begin(), arguments.end());
    TerminalOptions options;
    options.stateHome = stateHome.string();
    return PtySession(command, options);
}

std::vector<fs::path> journalsIn(const fs::path& stateHome)
{
    std::vector<fs::path> journals;
    if (fs::exists(stateHome / "fretly"))
        for (const auto& entry : fs::directory_iterator(stateHome / "fretly"))
            journals.push_back(entry.path());
    return journals;
}

// Whether the state folder comes to hold `count` journals while the editor
// runs on, within the harness's timeout.
bool journalsBecome(PtySession& session, const fs::path& stateHome, std::size_t count)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (journalsIn(stateHome).size() != count) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        session.readFor(50ms);
    }
    return true;
}

// "5h7" on the high E string, then the cursor one string down, and the
// journal written.
void typeNotes(PtySession& session, const fs::path& stateHome)
{
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    session.send("5h7<Down>");
    ASSERT_TRUE(shows(session, 1, 5, "5h7"));
    ASSERT_TRUE(journalsBecome(session, stateHome, 1));
}

bool asksToRecover(const VirtualScreen& screen)
{
    static const std::regex question(R"(Recover unsaved work from \d\d:\d\d\? \(y/n\))");
    return std::regex_match(screen.text(23, 1, 38), question);
}

// A run killed after typing leaves its journal.
void killAfterTyping(const fs::path& folder, const fs::path& stateHome, const std::vector<std::string>& arguments = {})
{
    PtySession first = editorIn(folder, stateHome, arguments);
    typeNotes(first, stateHome);
    first.signal(SIGKILL);
    ASSERT_EQ(first.waitForExit(timeout), (ExitStatus{0, SIGKILL}));
    ASSERT_EQ(journalsIn(stateHome).size(), 1u);
}

TEST(JournalInATerminal, AKilledRunIsOfferedAndRestoredAtTheNextStart)
{
    const TempFolder folder, state;
    killAfterTyping(folder.path(), state.path());
    struct stat status {};
    ASSERT_EQ(stat((state.path() / "fretly").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    PtySession again = editorIn(folder.path(), state.path());
    ASSERT_TRUE(again.waitUntil(asksToRecover, timeout)) << again.screen().rowText(23);
    EXPECT_TRUE(again.screen().contains(helpHint)) << "the main screen is drawn first";
    again.send("y");
    ASSERT_TRUE(shows(again, 1, 5, "5h7"));
    // The cursor where it stood, as an unsaved change: quitting asks.
    EXPECT_TRUE(again.waitUntil([](const VirtualScreen& s) { return s.text(2, 8, 1) == "█"; }, timeout));
    again.readFor(journalWritten);
    EXPECT_EQ(journalsIn(state.path()).size(), 1u) << "taken over, not written anew beside it";

    again.send("q");
    ASSERT_TRUE(shows(again, 23, 1, "Lose all changes? (y/n)"));
    again.send("y");
    EXPECT_EQ(again.waitForExit(timeout), (ExitStatus{0, 0}));
    EXPECT_TRUE(journalsIn(state.path()).empty()) << "a clean quit removes it";
}

// The journal belongs to the folder and the file name: started on another
// name, or in another folder, nothing is offered.
TEST(JournalInATerminal, OnlyTheSameFolderAndFileNameAreOffered)
{
    const TempFolder folder, elsewhere, state;
    killAfterTyping(folder.path(), state.path(), {"song"});

    PtySession unnamed = editorIn(folder.path(), state.path());
    ASSERT_TRUE(unnamed.waitForText(helpHint, timeout));
    unnamed.readFor(300ms);
    EXPECT_FALSE(asksToRecover(unnamed.screen()));
    PtySession moved = editorIn(elsewhere.path(), state.path(), {"song"});
    ASSERT_TRUE(moved.waitForText(helpHint, timeout));
    moved.readFor(300ms);
    EXPECT_FALSE(asksToRecover(moved.screen()));

    PtySession named = editorIn(folder.path(), state.path(), {"song"});
    ASSERT_TRUE(named.waitUntil(asksToRecover, timeout));
    named.send("y");
    EXPECT_TRUE(shows(named, 1, 5, "5h7"));
}

TEST(JournalInATerminal, NoDeletesTheJournal)
{
    const TempFolder folder, state;
    killAfterTyping(folder.path(), state.path());

    PtySession again = editorIn(folder.path(), state.path());
    ASSERT_TRUE(again.waitUntil(asksToRecover, timeout));
    again.send("n");
    ASSERT_TRUE(shows(again, 23, 1, std::string(40, ' ')));
    EXPECT_EQ(again.screen().text(1, 6, 2), "--");
    EXPECT_TRUE(journalsIn(state.path()).empty());
}

TEST(JournalInATerminal, ASaveAndALoadRemoveIt)
{
    const TempFolder folder, state;
    PtySession session = editorIn(folder.path(), state.path());
    typeNotes(session, state.path());

    workFileCommand(session, "s", "song", nullptr, "Saved song.frx");
    EXPECT_TRUE(journalsBecome(session, state.path(), 0)) << "after a Save";

    session.send("9");
    ASSERT_TRUE(journalsBecome(session, state.path(), 1));
    workFileCommand(session, "l", "song", "y");
    EXPECT_TRUE(journalsBecome(session, state.path(), 0)) << "after a Load";
}

TEST(JournalInATerminal, ADamagedJournalIsReportedAndKept)
{
    const TempFolder folder, state;
    killAfterTyping(folder.path(), state.path());
    const fs::path journal = journalsIn(state.path()).front();
    const std::string damaged = fileBytes(journal).substr(0, 40) + "\nnot a journal line\n";
    putFile(journal, damaged);

    PtySession again = editorIn(folder.path(), state.path());
    ASSERT_TRUE(shows(again, 23, 37, "*Recovery Journal Damaged*"));
    again.send("x");
    ASSERT_TRUE(shows(again, 23, 37, std::string(26, ' ')));
    EXPECT_EQ(again.screen().text(1, 6, 2), "--") << "nothing of it loaded";
    EXPECT_EQ(fileBytes(journal), damaged);
}

// Two editors on one file name in one folder: each its own journal, the
// second's name with its process id; the newest is offered.
TEST(JournalInATerminal, TwoEditorsKeepOneEach)
{
    const TempFolder folder, state;
    PtySession first = editorIn(folder.path(), state.path());
    typeNotes(first, state.path());
    PtySession second = editorIn(folder.path(), state.path());
    ASSERT_TRUE(second.waitForText(helpHint, timeout));
    EXPECT_FALSE(asksToRecover(second.screen())) << "the first one's writer still runs";
    // Journals tell their time to the second: the second editor's change
    // comes in a later one.
    second.readFor(1100ms);
    second.send("<Down><Down>8");
    ASSERT_TRUE(shows(second, 3, 5, "8"));
    ASSERT_TRUE(journalsBecome(second, state.path(), 2));
    const std::vector<fs::path> journals = journalsIn(state.path());
    const std::string secondsName = std::to_string(second.process().pid());
    EXPECT_TRUE(journals[0].filename().string().find(secondsName) != std::string::npos ||
                journals[1].filename().string().find(secondsName) != std::string::npos);

    first.signal(SIGKILL);
    ASSERT_EQ(first.waitForExit(timeout), (ExitStatus{0, SIGKILL}));
    second.signal(SIGKILL);
    ASSERT_EQ(second.waitForExit(timeout), (ExitStatus{0, SIGKILL}));

    PtySession third = editorIn(folder.path(), state.path());
    ASSERT_TRUE(third.waitUntil(asksToRecover, timeout));
    third.send("y");
    ASSERT_TRUE(shows(third, 3, 5, "8"));
    EXPECT_EQ(third.screen().text(1, 6, 2), "--") << "the newest: the second editor's";
}

}  // namespace
