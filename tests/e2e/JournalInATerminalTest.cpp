// The recovery journal in a real terminal: a run killed outright (SIGKILL,
// as the out-of-memory killer does) leaves it, the next start on the same
// work file offers it and brings the tab back; it is gone after "n", a
// clean quit, a Save and a Load; a damaged one is reported and kept; it
// stays the work file's through an output; one removed while the editor
// runs comes back whole; two editors keep one each and never share one,
// also when both start after a crash; a state folder open to all is not
// used.
#include <signal.h>
#include <sys/stat.h>

#include <ctime>
#include <functional>
#include <regex>

#include <gtest/gtest.h>

#include "e2e/TerminalChecks.h"
#include "files/JournalFormat.h"
#include "support/WorkingFolder.h"

namespace {

using namespace TerminalChecks;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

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

// The journals in the state folder, oldest name first; hidden files of a
// journal being made are none yet.
std::vector<fs::path> journalsIn(const fs::path& stateHome)
{
    std::vector<fs::path> journals;
    if (fs::exists(stateHome / "fretly"))
        for (const auto& entry : fs::directory_iterator(stateHome / "fretly")) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with(".") && name.ends_with(".journal"))
                journals.push_back(entry.path());
        }
    std::sort(journals.begin(), journals.end());
    return journals;
}

// Whether `holds` comes true while the editor runs on, within the
// harness's timeout.
bool becomes(PtySession& session, const std::function<bool()>& holds)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!holds()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        session.readFor(50ms);
    }
    return true;
}

bool journalsBecome(PtySession& session, const fs::path& stateHome, std::size_t count)
{
    return becomes(session, [&] { return journalsIn(stateHome).size() == count; });
}

// What the journal holds; nothing while it cannot be read (being replaced).
std::optional<JournalFormat::Content> contentOf(const fs::path& journal)
{
    try {
        return JournalFormat::read(fileBytes(journal));
    } catch (const std::exception&) {  // gone, or cut short
    }
    return std::nullopt;
}

// Whether some journal holds `text` on a string of the first staff, from
// the column on.
bool aJournalHolds(const fs::path& stateHome, int string, const std::string& text, int from = 0)
{
    for (const fs::path& journal : journalsIn(stateHome)) {
        const std::optional<JournalFormat::Content> content = contentOf(journal);
        if (!content)
            continue;
        std::string cells;
        for (int column = from; column < from + static_cast<int>(text.size()); ++column)
            cells += (*content->document)[Tab::cellIndex(0, string, column)];
        if (cells == text)
            return true;
    }
    return false;
}

// "5h7" on the high E string, then the cursor one string down, and the
// journal written.
void typeNotes(PtySession& session, const fs::path& stateHome)
{
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    session.send("5h7<Down>");
    ASSERT_TRUE(shows(session, 1, 5, "5h7"));
    ASSERT_TRUE(becomes(session, [&] { return aJournalHolds(stateHome, 0, "5h7"); }));
}

bool asksToRecover(const VirtualScreen& screen)
{
    static const std::regex question(R"(Recover unsaved work from \d\d:\d\d\? \(y/n\))");
    return std::regex_match(screen.text(23, 1, 38), question);
}

// Nothing is asked: a key typed now acts at once, a question would take it.
void expectNothingAsked(PtySession& session)
{
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    session.send("<Down><Down><Down>3");
    EXPECT_TRUE(shows(session, 4, 5, "3")) << session.screen().rowText(23);
    EXPECT_FALSE(asksToRecover(session.screen()));
}

void kill(PtySession& session)
{
    session.signal(SIGKILL);
    ASSERT_EQ(session.waitForExit(timeout), (ExitStatus{0, SIGKILL}));
}

// A run killed after typing leaves its journal.
void killAfterTyping(const fs::path& folder, const fs::path& stateHome, const std::vector<std::string>& arguments = {})
{
    PtySession first = editorIn(folder, stateHome, arguments);
    typeNotes(first, stateHome);
    kill(first);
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
    const int writer = again.process().pid();
    ASSERT_TRUE(becomes(again, [&] {
        const std::vector<fs::path> journals = journalsIn(state.path());
        const std::optional<JournalFormat::Content> content =
            journals.empty() ? std::nullopt : contentOf(journals.front());
        return content && content->header.writer == writer;
    })) << "taken over: written anew by this editor";
    EXPECT_EQ(journalsIn(state.path()).size(), 1u) << "not written anew beside it";

    again.send("q");
    ASSERT_TRUE(shows(again, 23, 1, "Lose all changes? (y/n)"));
    again.send("y");
    EXPECT_EQ(again.waitForExit(timeout), (ExitStatus{0, 0}));
    EXPECT_TRUE(journalsIn(state.path()).empty()) << "a clean quit removes it";
}

// The journal belongs to the work file, its folder and its name: started
// on another name, or in another folder, nothing is offered.
TEST(JournalInATerminal, OnlyTheSameWorkFileIsOffered)
{
    const TempFolder folder, elsewhere, state;
    killAfterTyping(folder.path(), state.path(), {"song"});

    PtySession unnamed = editorIn(folder.path(), state.path());
    expectNothingAsked(unnamed);
    PtySession moved = editorIn(elsewhere.path(), state.path(), {"song"});
    expectNothingAsked(moved);

    PtySession named = editorIn(folder.path(), state.path(), {"./song.frx"});
    ASSERT_TRUE(named.waitUntil(asksToRecover, timeout));
    named.send("y");
    EXPECT_TRUE(shows(named, 1, 5, "5h7"));
}

// An output names another file than the work file, as does a cancelled
// one: the journal stays the work file's, and after a kill the work file
// gets it back.
TEST(JournalInATerminal, AnOutputLeavesTheJournalToTheWorkFile)
{
    const TempFolder folder, state;
    PtySession first = editorIn(folder.path(), state.path(), {"song"});
    typeNotes(first, state.path());
    first.send("o");
    ASSERT_TRUE(shows(first, 23, 1, "Enter Filename:? "));
    first.send("song.mid<Enter>");
    ASSERT_TRUE(becomes(first, [&] { return fs::exists(folder.path() / "song.mid"); }));
    ASSERT_TRUE(shows(first, 23, 1, "Wrote song.mid (every staff)"));
    first.send("o");
    ASSERT_TRUE(shows(first, 23, 1, "Enter Filename:? "));
    first.send("<Enter>");
    ASSERT_TRUE(shows(first, 23, 1, std::string(40, ' ')));
    first.send("9");
    ASSERT_TRUE(shows(first, 2, 8, "9"));
    ASSERT_TRUE(becomes(first, [&] { return aJournalHolds(state.path(), 1, "9", 3); }));
    kill(first);

    PtySession again = editorIn(folder.path(), state.path(), {"song"});
    ASSERT_TRUE(again.waitUntil(asksToRecover, timeout)) << again.screen().rowText(23);
    again.send("y");
    EXPECT_TRUE(shows(again, 1, 5, "5h7"));
    EXPECT_TRUE(shows(again, 2, 8, "9"));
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

// A journal removed while the editor runs is written anew, whole, with the
// next change: a kill then loses nothing.
TEST(JournalInATerminal, AJournalRemovedWhileRunningComesBackWhole)
{
    const TempFolder folder, state;
    PtySession first = editorIn(folder.path(), state.path());
    typeNotes(first, state.path());
    fs::remove(journalsIn(state.path()).front());
    first.send("8");
    ASSERT_TRUE(shows(first, 2, 8, "8"));
    ASSERT_TRUE(becomes(first, [&] { return aJournalHolds(state.path(), 1, "8", 3); }));
    kill(first);

    PtySession again = editorIn(folder.path(), state.path());
    ASSERT_TRUE(again.waitUntil(asksToRecover, timeout));
    again.send("y");
    EXPECT_TRUE(shows(again, 1, 5, "5h7")) << "the first batch too";
    EXPECT_TRUE(shows(again, 2, 8, "8"));
}

// Two editors on one work file: the second finds the first one's journal
// in use, asks nothing, says so and keeps its own; the newest is offered
// once both are gone.
TEST(JournalInATerminal, TwoEditorsKeepOneEach)
{
    const TempFolder folder, state;
    PtySession first = editorIn(folder.path(), state.path());
    typeNotes(first, state.path());
    const std::int64_t firstWritten = contentOf(journalsIn(state.path()).front())->writtenAt;
    PtySession second = editorIn(folder.path(), state.path());
    ASSERT_TRUE(shows(second, 23, 1, "The unnamed tab of this folder is open in another Fretly"));
    // Journals tell their time to the second: the second editor's change
    // comes in a later one.
    ASSERT_TRUE(becomes(second, [&] { return std::time(nullptr) > firstWritten; }));
    second.send("<F3>");
    ASSERT_TRUE(shows(second, 23, 1, std::string(56, ' ')));
    second.send("<Down><Down>8");
    ASSERT_TRUE(shows(second, 3, 5, "8"));
    ASSERT_TRUE(journalsBecome(second, state.path(), 2));
    const std::vector<fs::path> journals = journalsIn(state.path());
    const std::string secondsName = "." + std::to_string(second.process().pid()) + ".";
    EXPECT_TRUE(journals[0].filename().string().find(secondsName) != std::string::npos ||
                journals[1].filename().string().find(secondsName) != std::string::npos);

    kill(first);
    kill(second);
    PtySession third = editorIn(folder.path(), state.path());
    ASSERT_TRUE(third.waitUntil(asksToRecover, timeout));
    third.send("y");
    ASSERT_TRUE(shows(third, 3, 5, "8"));
    EXPECT_EQ(third.screen().text(1, 6, 2), "--") << "the newest: the second editor's";
}

// Two editors started after a crash: the first is offered the journal and
// keeps it, whatever it answers; the second is told and keeps its own, so
// that neither's work is lost, also when the first saves.
TEST(JournalInATerminal, TwoEditorsAfterACrashNeverShareAJournal)
{
    for (const char* answer : {"y", "n"}) {
        const TempFolder folder, state;
        killAfterTyping(folder.path(), state.path(), {"song"});
        const fs::path crashed = journalsIn(state.path()).front();
        PtySession first = editorIn(folder.path(), state.path(), {"song"});
        ASSERT_TRUE(first.waitUntil(asksToRecover, timeout)) << answer;
        PtySession second = editorIn(folder.path(), state.path(), {"song"});
        ASSERT_TRUE(shows(second, 23, 1, "song.frx is open in another Fretly")) << answer;
        second.send("<F3>");
        ASSERT_TRUE(shows(second, 23, 1, std::string(34, ' ')));
        second.send("<Down><Down>8");
        ASSERT_TRUE(shows(second, 3, 5, "8"));
        ASSERT_TRUE(becomes(second, [&] { return aJournalHolds(state.path(), 2, "8"); })) << answer;

        first.send(answer);
        ASSERT_TRUE(shows(first, 23, 1, std::string(40, ' ')));
        if (answer == std::string("y")) {
            ASSERT_TRUE(shows(first, 1, 5, "5h7"));
            workFileCommand(first, "s", "song", nullptr, "Saved song.frx");
        }
        ASSERT_TRUE(becomes(first, [&] { return !fs::exists(crashed); })) << answer << ": saved or refused";
        const std::vector<fs::path> left = journalsIn(state.path());
        ASSERT_EQ(left.size(), 1u) << answer;
        EXPECT_TRUE(aJournalHolds(state.path(), 2, "8")) << answer << ": the second editor's work";
        EXPECT_FALSE(aJournalHolds(state.path(), 0, "5h7")) << answer << ": not mixed into it";
    }
}

// A state folder that others may write is not used: the editor says so
// and goes on.
TEST(JournalInATerminal, AStateFolderOpenToAllIsNotUsed)
{
    const TempFolder folder, state;
    fs::create_directory(state.path() / "fretly");
    fs::permissions(state.path() / "fretly", fs::perms::all);
    PtySession session = editorIn(folder.path(), state.path());
    const std::string said = "Recovery is off: the state folder " + (state.path() / "fretly").string() + " is not private";
    ASSERT_TRUE(shows(session, 23, 1, said));
    session.send("7");
    ASSERT_TRUE(shows(session, 1, 5, "7")) << "the key that ends the notice acts";
    EXPECT_TRUE(shows(session, 23, 1, std::string(said.size(), ' ')));
}

}  // namespace
