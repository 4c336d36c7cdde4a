// The recovery journal: its text read back as written, batches cut short by
// a kill left out, anything else amiss refused; and the editor keeping it
// from the first unsaved note to the end of the unsaved work.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include "core/Failure.h"
#include "files/JournalFormat.h"
#include "platform/ProcessInfo.h"
#include "support/Harness.h"
#include "support/TempFolder.h"
#include "support/WorkingFolder.h"

namespace {

using JournalFormat::Batch;

const JournalFormat::Header header{4321, "boot", "/home/me/tabs", "song.frx"};
const JournalFormat::View firstView{1, 9, 6, true, 2, Tuning{}, Tab::startTempo};
const JournalFormat::View lastView{2, 3, 8, false, 3, Tunings::named("drop d").value(), 90};

std::string twoBatches()
{
    return JournalFormat::header(header) +
           JournalFormat::batch({{{Tab::cellIndex(0, 0, 0), "5"}, {Tab::cellIndex(19, 5, 67), "\"\\"}}, firstView, 1000}) +
           JournalFormat::batch({{{Tab::cellIndex(0, 0, 0), ""}, {Tab::cellIndex(0, 1, 1), "h"}}, lastView, 2000});
}

TEST(JournalFormat, EveryCommittedBatchIsAppliedInTurn)
{
    const JournalFormat::Content content = JournalFormat::read(twoBatches());
    EXPECT_EQ(content.header.writer, 4321);
    EXPECT_EQ(content.header.folder, "/home/me/tabs");
    EXPECT_EQ(content.header.name, "song.frx");
    EXPECT_EQ((*content.document)[Tab::cellIndex(0, 0, 0)], "") << "emptied by the second batch";
    EXPECT_EQ((*content.document)[Tab::cellIndex(0, 1, 1)], "h");
    EXPECT_EQ((*content.document)[Tab::cellIndex(19, 5, 67)], "\"\\");
    EXPECT_EQ(content.view, lastView) << "the tuning and tempo too";
    EXPECT_EQ(content.writtenAt, 2000);
}

// A kill while a batch was written leaves it without its commit, or its
// last line cut: the journal is what the last commit made it.
TEST(JournalFormat, ABatchCutShortIsLeftOut)
{
    const std::string whole = twoBatches();
    const std::size_t secondBatch = whole.find("cell 0 0 0 \"\"");
    const std::size_t lastCommit = whole.rfind("commit");
    for (std::size_t length = secondBatch; length < lastCommit + 11; ++length) {
        const JournalFormat::Content content = JournalFormat::read(whole.substr(0, length));
        EXPECT_EQ((*content.document)[Tab::cellIndex(0, 0, 0)], "5") << length;
        EXPECT_EQ(content.writtenAt, 1000) << length;
        EXPECT_EQ(content.view, firstView) << length;
    }
}

TEST(JournalFormat, RefusesWhatIsAmiss)
{
    const std::string head = JournalFormat::header(header);
    const std::string commit = "view 0 1 5 0 3\ncommit 5\n";
    const std::string texts[] = {
        "",
        head,                                    // no batch committed
        "FRETLY WORK FILE\n" + head.substr(head.find('\n') + 1) + commit,
        head.substr(0, head.find("writer")) + "writer 0 \"\"\nfolder \"\"\nname \"\"\n" + commit,
        head + "cell 0 0 0 \"abc\"\n" + commit,  // a cell longer than any the editor makes
        head + "cell 20 0 0 \"7\"\n" + commit,
        head + "view 0 7 5 0 3\ncommit 5\n",     // no cursor between the windows
        head + "cell 0 0 0 \"7\"\nnot a line\n" + commit,
        head + commit + "cell 0 0 0 7\n" + commit,
    };
    for (const std::string& text : texts) {
        try {
            JournalFormat::read(text);
            ADD_FAILURE() << "read: " << text;
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.message(), FailureMessage::BadFileFormat);
        }
    }
}

std::vector<std::filesystem::path> journalsIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> found;
    if (std::filesystem::exists(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            found.push_back(entry.path());
    return found;
}

// An editor's journal in a state folder of its own.
class KeptJournal : public ::testing::Test {
protected:
    const WorkingFolder working{""};
    const TempFolder state;
    PosixFileSystem files;
    Journal journal{files, {state.path() / "fretly", "/tabs", 77, "", [](int) { return false; }}};
};

// Written within a second of the change, at the end of a wait of the main
// loop that the journal's time cut short; gone once nothing is unsaved.
TEST_F(KeptJournal, WhileNotesAreUnsaved)
{
    Harness h("<@1000>7<@2000><F3>", &journal);
    const std::vector<std::filesystem::path> journals = journalsIn(state.path() / "fretly");
    ASSERT_EQ(journals.size(), 1u);
    EXPECT_EQ(journals.front(), journal.path());
    const JournalFormat::Content content = JournalFormat::read(fileBytes(journal.path()));
    EXPECT_EQ((*content.document)[0], "7");
    EXPECT_EQ(content.header.writer, 77);
    struct stat status {};
    ASSERT_EQ(stat((state.path() / "fretly").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    h.run("<@3000>8<@4000><F3>");
    EXPECT_EQ((*JournalFormat::read(fileBytes(journal.path())).document)[1], "8") << "appended";

    h.run("<@5000>u<@5100>u<@6000><F3>");
    EXPECT_TRUE(journalsIn(state.path() / "fretly").empty()) << "undone back to the empty start";
}

// A new file name starts a new journal; where that cannot be made, the one
// kept so far stays with the work.
TEST_F(KeptJournal, TheKeptJournalStaysUntilItsSuccessorIsThere)
{
    Harness h("<@1000>7<@2000><F3>", &journal);
    const std::filesystem::path first = journal.path();
    ASSERT_FALSE(first.empty());
    h.state().currentFileName = "song";
    for (int attempt = 1; attempt <= 20; ++attempt)
        files.failAt(FileStep::Create, attempt);  // every try within the next seconds
    h.run("<@3000>8<@4000><F3>");
    EXPECT_EQ(journalsIn(state.path() / "fretly"), std::vector<std::filesystem::path>{first});
    EXPECT_EQ((*JournalFormat::read(fileBytes(first)).document)[0], "7");

    files.clearFaults();
    h.run("<@5000>9<@6000><F3>");
    ASSERT_EQ(journalsIn(state.path() / "fretly").size(), 1u) << "the new one in its place";
    EXPECT_NE(journal.path(), first);
    EXPECT_EQ(JournalFormat::read(fileBytes(journal.path())).header.name, "song");
}

// Inside a command that runs for long (typing freely, no Enter yet), the
// wait for the next key still writes the journal in time.
TEST_F(KeptJournal, DuringALongCommand)
{
    Harness h("<@1000>a<@1100>7<@2500>8", &journal);
    EXPECT_EQ(h.text(23, 1, 15), "Type characters") << "still typing";
    ASSERT_FALSE(journal.path().empty());
    EXPECT_EQ((*JournalFormat::read(fileBytes(journal.path())).document)[0], "7");
}

}  // namespace

// A journal's writer that has ended is gone, even before its parent has
// collected it: its journal is offered at once.
TEST(JournalWriter, AnEndedProcessIsNotRunningBeforeItIsCollected)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    siginfo_t ended{};
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT), 0);  // ended, not collected
    EXPECT_FALSE(ProcessInfo::running(child));
    EXPECT_EQ(::kill(child, 0), 0) << "not collected yet";
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(ProcessInfo::running(ProcessInfo::ownId()));
    EXPECT_FALSE(ProcessInfo::running(child));
}
