// The recovery journal: its text read back as written, batches cut short by
// a kill left out, anything else amiss refused; and the editor keeping it
// for its work file from the first unsaved note to the end of the unsaved
// work, in a state folder of its own alone, under a lock, and telling the
// user when it cannot.
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <future>
#include <regex>

#include <gtest/gtest.h>

#include "core/Failure.h"
#include "files/JournalFormat.h"
#include "screen/Cp437.h"
#include "support/Harness.h"
#include "support/TempFolder.h"
#include "support/WorkingFolder.h"

namespace {

namespace fs = std::filesystem;
using JournalFormat::Batch;

const JournalFormat::Header header{4321, "/home/me/tabs", "song.frx"};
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

// The first version named the system's boot after the writer.
TEST(JournalFormat, ReadsTheFirstVersion)
{
    std::string text = twoBatches();
    text.replace(text.find("version 2\nwriter 4321\n"), 22, "version 1\nwriter 4321 \"boot\"\n");
    const JournalFormat::Content content = JournalFormat::read(text);
    EXPECT_EQ(content.header.writer, 4321);
    EXPECT_EQ(content.header.name, "song.frx");
    EXPECT_EQ(content.view, lastView);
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
        head.substr(0, head.find("writer")) + "writer 0\nfolder \"\"\nname \"\"\n" + commit,
        head.substr(0, head.find("version")) + "version 3\n" + head.substr(head.find("writer")) + commit,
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

std::vector<fs::path> entriesOf(const fs::path& folder)
{
    std::vector<fs::path> found;
    if (fs::exists(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

JournalFormat::Content contentOf(const fs::path& journal)
{
    return JournalFormat::read(fileBytes(journal));
}

std::string withoutTrailingBlanks(const std::string& text)
{
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The texts the prompt row showed in turn, each once however long it
// stood, that begin with `start`.
std::vector<std::string> shownOnPromptRow(const Harness& h, std::string_view start)
{
    std::vector<std::string> texts;
    std::string last;
    for (const ScriptTerminal::Shown& shown : h.terminal().shown()) {
        std::string bytes;
        for (int column = 1; column <= TextScreen::Columns; ++column)
            bytes += static_cast<char>(shown.screen.byteAt(Geometry::promptRow, column));
        const std::string row = withoutTrailingBlanks(Cp437::toUtf8(bytes));
        if (row != last && row.starts_with(start))
            texts.push_back(row);
        last = row;
    }
    return texts;
}

std::vector<std::string> noticesShown(const Harness& h)
{
    return shownOnPromptRow(h, "Recovery is ");
}

bool askedToRecover(const Harness& h)
{
    return !shownOnPromptRow(h, "Recover unsaved work from ").empty();
}

const std::string typeSeven = "<@1000>7<@2000><F3>";
const std::string typeEight = "<@3000>8<@4000><F3>";

// An editor's journal in a state folder of its own. Another editor is made
// with a journal of its own on the same folder; a kill is a run whose
// editor and journal end without removing it.
class KeptJournal : public ::testing::Test {
protected:
    const WorkingFolder working{""};
    const TempFolder state;
    const fs::path folder = state.path() / "fretly";
    PosixFileSystem files;
    Journal journal{files, {folder, 77}};

    std::vector<fs::path> journals() const { return entriesOf(folder); }

    // A run of another editor on the same state folder that is killed
    // after the script; its journal stays.
    fs::path killedRun(const std::string& script, int processId, const std::optional<StartFile>& file = std::nullopt)
    {
        PosixFileSystem ownFiles;
        Journal own(ownFiles, {folder, processId});
        const Harness h(script, &own, file);
        return own.path();
    }
};

// Written within a second of the change, at the end of a wait of the main
// loop that the journal's time cut short; gone once nothing is unsaved.
TEST_F(KeptJournal, WhileNotesAreUnsaved)
{
    Harness h(typeSeven, &journal);
    ASSERT_EQ(journals(), std::vector<fs::path>{journal.path()});
    const JournalFormat::Content content = contentOf(journal.path());
    EXPECT_EQ((*content.document)[0], "7");
    EXPECT_EQ(content.header.writer, 77);
    EXPECT_EQ(content.header.folder, fs::canonical(working.path()).string());
    struct stat status {};
    ASSERT_EQ(stat(folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    h.run(typeEight);
    EXPECT_EQ((*contentOf(journal.path()).document)[1], "8") << "appended";

    h.run("<@5000>u<@5100>u<@6000><F3>");
    EXPECT_TRUE(journals().empty()) << "undone back to the empty start";
}

// A new work file starts a new journal; where that cannot be made, the one
// kept so far stays with the work.
TEST_F(KeptJournal, TheKeptJournalStaysUntilItsSuccessorIsThere)
{
    Harness h(typeSeven, &journal);
    const fs::path first = journal.path();
    ASSERT_FALSE(first.empty());
    h.editor().workFile = "song";
    for (int attempt = 1; attempt <= 20; ++attempt)
        files.failAt(FileStep::Create, attempt);  // every try within the next seconds
    h.run(typeEight);
    EXPECT_EQ(journals(), std::vector<fs::path>{first});
    EXPECT_EQ((*contentOf(first).document)[0], "7");

    files.clearFaults();
    h.run("<@5000>9<@6000><F3>");
    ASSERT_EQ(journals().size(), 1u) << "the new one in its place";
    EXPECT_NE(journal.path(), first);
    EXPECT_EQ(contentOf(journal.path()).header.name, "song");
}

// Inside a command that runs for long (typing freely, no Enter yet), the
// wait for the next key still writes the journal in time.
TEST_F(KeptJournal, DuringALongCommand)
{
    Harness h("<@1000>a<@1100>7<@2500>8", &journal);
    EXPECT_EQ(h.text(23, 1, 15), "Type characters") << "still typing";
    ASSERT_FALSE(journal.path().empty());
    EXPECT_EQ((*contentOf(journal.path()).document)[0], "7");
}

// The journal is the work file's: an output names other files, and erase
// all with its undo leaves the work file as it was, whatever the Current
// File box shows meanwhile.
TEST_F(KeptJournal, BelongsToTheWorkFile)
{
    Harness h(typeSeven, &journal, StartFile{"song.frx", {}});
    const auto expectWorkFile = [&](const char* after) {
        ASSERT_EQ(journals().size(), 1u) << after;
        EXPECT_EQ(contentOf(journal.path()).header.name, "song.frx") << after;
    };
    expectWorkFile("typing");
    h.run("<@3000>o<@3100>riff.mid<Enter><@4000>8<@5000><F3>");
    EXPECT_EQ(h.state().currentFileName, "riff.mid") << "the box names the output";
    ASSERT_TRUE(fs::exists(working.path() / "riff.mid"));
    expectWorkFile("an output");
    h.run("<@6000>o<@6100><Enter><@7000>9<@8000><F3>");
    expectWorkFile("a cancelled output");
    EXPECT_EQ((*contentOf(journal.path()).document)[2], "9");

    h.run("<@9000>e<@9100>y<@10000><F3>");
    EXPECT_TRUE(journals().empty()) << "nothing left to keep";
    h.run("<@11000>u<@12000><F3>");
    expectWorkFile("erase all undone");
    EXPECT_EQ(h.editor().workFile, "song.frx");
}

// The work file is its real folder and its name with the ending: however
// the command line spells it, it is one journal; another name or folder
// has none.
TEST_F(KeptJournal, ANameIsOneFileHoweverItIsSpelled)
{
    fs::create_directory(working.path() / "x");
    fs::create_directory(working.path() / "y");
    fs::create_directory_symlink("x", working.path() / "linked");
    killedRun(typeSeven, 90, StartFile{"x/song.frx", {}});
    ASSERT_EQ(journals().size(), 1u);

    const struct {
        const char* folder;  // the current folder, in the working one
        std::string name;
        bool asked;
    } starts[] = {
        {".", "x/song.frx", true},
        {".", "./x/song.frx", true},
        {".", (fs::canonical(working.path()) / "x" / "song.frx").string(), true},
        {"y", "../x/song.frx", true},
        {"x", "song.frx", true},
        {"linked", "song.frx", true},
        {".", "linked/song.frx", true},
        {".", "x/song.tab", false},
        {".", "y/song.frx", false},
        {"x", "", false},
    };
    for (const auto& start : starts) {
        ASSERT_EQ(::chdir((working.path() / start.folder).c_str()), 0);
        PosixFileSystem ownFiles;
        Journal own(ownFiles, {folder, 91});
        const Harness h("", &own, StartFile{start.name, {}});
        EXPECT_EQ(askedToRecover(h), start.asked) << start.folder << ": " << start.name;
        ASSERT_EQ(::chdir(working.path().c_str()), 0);
    }
    EXPECT_EQ(journals().size(), 1u) << "no question answered, nothing changed";
}

// A state folder that someone else may write, or that is a link, keeps no
// journal: the editor says so once and goes on; no rescue file goes there.
TEST_F(KeptJournal, AStateFolderThatIsNotPrivateIsNotUsed)
{
    const struct {
        const char* what;
        std::function<bool(const fs::path&)> make;  // false: not possible here
    } folders[] = {
        {"open to all", [](const fs::path& made) { return fs::create_directory(made) && ::chmod(made.c_str(), 0777) == 0; }},
        {"open to its group", [](const fs::path& made) { return fs::create_directory(made) && ::chmod(made.c_str(), 0770) == 0; }},
        {"a link", [](const fs::path& made) {
             fs::create_directory(made.string() + "-real");
             ::chmod((made.string() + "-real").c_str(), 0700);
             fs::create_directory_symlink(made.filename().string() + "-real", made);
             return true;
         }},
        {"another user's", [](const fs::path& made) {
             return ::geteuid() == 0 && fs::create_directory(made) && ::chmod(made.c_str(), 0700) == 0 &&
                    ::chown(made.c_str(), 65534, 65534) == 0;
         }},
    };
    for (const auto& kind : folders) {
        const TempFolder otherState;
        const fs::path stateFolder = otherState.path() / "fretly";
        if (!kind.make(stateFolder))
            continue;
        const std::vector<fs::path> before = entriesOf(stateFolder);
        Journal own(files, {stateFolder, 77});
        const Harness h(typeSeven + "<@3000>8<@4000><F3>", &own);
        const std::vector<std::string> said = noticesShown(h);
        ASSERT_EQ(said.size(), 1u) << kind.what << ": said once";
        EXPECT_TRUE(said[0].starts_with("Recovery is off: the state folder ") && said[0].ends_with(" is not private"))
            << kind.what << ": " << said[0];
        EXPECT_EQ(h.text(1, 5, 2), "78") << "the key that ended the notice acts";
        EXPECT_EQ(h.text(23, 1, 79), std::string(79, ' '));
        EXPECT_EQ(entriesOf(stateFolder), before) << kind.what;
        EXPECT_EQ(own.rescueFolder(), std::nullopt) << kind.what;
    }
}

// A link planted at a journal's name is never written through: the journal
// goes on under a name of its own, whole.
TEST_F(KeptJournal, ALinkAtAJournalsNameIsNeverFollowed)
{
    const fs::path target = working.path() / "target";
    Harness h(typeSeven, &journal);
    const fs::path first = journal.path();
    putFile(target, fileBytes(first));
    const std::string before = fileBytes(target);
    fs::remove(first);
    fs::create_symlink(target, first);

    h.run(typeEight);
    EXPECT_EQ(fileBytes(target), before);
    EXPECT_TRUE(fs::is_symlink(first));
    ASSERT_NE(journal.path(), first);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(journal.path())));
    const JournalFormat::Content content = contentOf(journal.path());
    EXPECT_EQ((*content.document)[0], "7");
    EXPECT_EQ((*content.document)[1], "8");

    // Nor is it read: a new editor finds the kept journal, not the link's
    // target.
    putFile(target, JournalFormat::header({5, content.header.folder, ""}) +
                        JournalFormat::batch({{{Tab::cellIndex(0, 2, 0), "9"}}, {}, std::time(nullptr) + 60}));
    h.run("<@5000>q<@5100>y");
    PosixFileSystem ownFiles;
    Journal own(ownFiles, {folder, 78});
    const Harness again(typeSeven, &own);
    EXPECT_FALSE(askedToRecover(again));
    EXPECT_EQ(again.text(1, 5, 1), "7");
}

// A journal removed or spoilt while the editor runs is written anew, whole,
// at the next change.
TEST_F(KeptJournal, AJournalThatWentIsWrittenAnewWhole)
{
    const struct {
        const char* what;
        std::function<void(const fs::path&)> spoil;
    } spoilers[] = {
        {"removed", [](const fs::path& journal) { fs::remove(journal); }},
        {"cut short", [](const fs::path& journal) { fs::resize_file(journal, fs::file_size(journal) / 2); }},
        {"written into", [](const fs::path& journal) { putFile(journal, fileBytes(journal) + "not a journal line\n"); }},
        {"replaced", [](const fs::path& journal) { putFile(journal, "a file of the user's"); }},
    };
    for (const auto& spoiler : spoilers) {
        const TempFolder otherState;
        Journal own(files, {otherState.path() / "fretly", 77});
        Harness h(typeSeven, &own);
        spoiler.spoil(own.path());
        h.run(typeEight);
        const std::vector<fs::path> kept = entriesOf(otherState.path() / "fretly");
        ASSERT_EQ(kept.size(), 1u) << spoiler.what;
        const JournalFormat::Content content = contentOf(kept.front());
        EXPECT_EQ((*content.document)[0], "7") << spoiler.what << ": the base too";
        EXPECT_EQ((*content.document)[1], "8") << spoiler.what;
    }
}

// One journal, one editor: a second editor on the same work file finds the
// first one's journal locked, asks nothing, says so and keeps its own.
TEST_F(KeptJournal, ASecondEditorIsToldAndKeepsItsOwn)
{
    Harness first(typeSeven, &journal);
    const std::string firstBytes = fileBytes(journal.path());

    PosixFileSystem ownFiles;
    Journal second(ownFiles, {folder, 78});
    const Harness h("<@1000><Down>8<@2000><F3>", &second);
    EXPECT_EQ(shownOnPromptRow(h, "The unnamed tab"),
              std::vector<std::string>{"The unnamed tab of this folder is open in another Fretly"});
    EXPECT_FALSE(askedToRecover(h));
    EXPECT_EQ(h.text(2, 5, 1), "8") << "the key that ended the notice acts";
    EXPECT_EQ(journals().size(), 2u);
    EXPECT_NE(fs::path(second.path()).filename().string().find(".78."), std::string::npos);
    EXPECT_EQ(fileBytes(journal.path()), firstBytes);
}

// Whether a journal's writer is gone is told by its lock alone: a journal
// that no one holds is offered, whatever process now has its writer's id
// (this one; the first process of a container).
TEST_F(KeptJournal, AJournalNoOneHoldsIsOfferedWhateverItsWritersId)
{
    for (const int writer : {static_cast<int>(::getpid()), 1}) {
        const fs::path left = killedRun(typeSeven, writer);
        EXPECT_EQ(contentOf(left).header.writer, writer);
        PosixFileSystem ownFiles;
        Journal own(ownFiles, {folder, 99});
        const Harness h("<@100>n", &own);
        EXPECT_TRUE(askedToRecover(h)) << writer;
        EXPECT_TRUE(journals().empty()) << writer << ": answered n";
    }
}

// The question tells the day of a journal not written today, and a journal
// older than the work file's last save says so.
TEST_F(KeptJournal, TheQuestionTellsHowOldTheJournalIs)
{
    const std::time_t now = std::time(nullptr);
    const struct {
        std::time_t writtenAt;
        std::optional<std::time_t> saved;  // the work file's last write, where there is one
        const char* question;
    } ages[] = {
        {now, std::nullopt, R"(Recover unsaved work from \d\d:\d\d\? \(y/n\))"},
        {now, now - 60, R"(Recover unsaved work from \d\d:\d\d\? \(y/n\))"},
        {now - 2 * 366 * 24 * 3600, std::nullopt, R"(Recover unsaved work from \d{4}-\d\d-\d\d \d\d:\d\d\? \(y/n\))"},
        {now, now + 120, R"(Recover unsaved work from \d\d:\d\d, older than the saved file\? \(y/n\))"},
    };
    for (const auto& age : ages) {
        const fs::path left = killedRun(typeSeven, 90, StartFile{"song.frx", {}});
        const JournalFormat::Content content = contentOf(left);
        putFile(left, JournalFormat::header(content.header) +
                          JournalFormat::batch({{{0, "7"}}, content.view, static_cast<std::int64_t>(age.writtenAt)}));
        if (age.saved) {
            putFile(working.path() / "song.frx", "");
            const utimbuf times{*age.saved, *age.saved};
            ASSERT_EQ(::utime((working.path() / "song.frx").c_str(), &times), 0);
        }
        PosixFileSystem ownFiles;
        Journal own(ownFiles, {folder, 91});
        const Harness h("<@100>n", &own, StartFile{"song.frx", {}});
        const std::vector<std::string> asked = shownOnPromptRow(h, "Recover");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_TRUE(std::regex_match(asked[0], std::regex(age.question))) << asked[0];
        fs::remove(working.path() / "song.frx");
    }
}

// Where the current folder is deleted, no journal could ever be found
// again: the editor keeps none and says so.
TEST_F(KeptJournal, AnEditorInADeletedFolderKeepsNone)
{
    const fs::path gone = working.path() / "gone";
    fs::create_directory(gone);
    ASSERT_EQ(::chdir(gone.c_str()), 0);
    fs::remove(gone);
    const Harness h(typeSeven, &journal);
    EXPECT_EQ(noticesShown(h), std::vector<std::string>{"Recovery is off: this folder was deleted"});
    EXPECT_EQ(h.text(1, 5, 1), "7");
    EXPECT_TRUE(journals().empty());
    ASSERT_EQ(::chdir(working.path().c_str()), 0);
}

// Whenever the journal cannot be kept the user is told, once, and again
// when it is kept once more.
TEST_F(KeptJournal, ItTellsWhenItCannotKeepTheWorkAndWhenItCanAgain)
{
    const std::string where = folder.string();
    files.failAt(FileStep::Write);
    Harness h(typeSeven, &journal);
    EXPECT_TRUE(journals().empty());
    h.run(typeEight);
    ASSERT_EQ(journals().size(), 1u);
    EXPECT_EQ((*contentOf(journal.path()).document)[1], "8");
    const std::string full = "Recovery is off: the disk of " + where + " is full";
    EXPECT_EQ(noticesShown(h), (std::vector<std::string>{full, "Recovery is on again"}));

    // An addition that fails is told as well; the next one puts it right.
    files.failAt(FileStep::Flush);
    h.run("<@5000>9<@6000><F3><@7000>1<@7500>2<@8000><F3>");
    EXPECT_EQ(h.text(1, 5, 5), "78912") << "every key acted on";
    EXPECT_EQ((*contentOf(journal.path()).document)[4], "2");
    EXPECT_EQ(noticesShown(h), (std::vector<std::string>{full, "Recovery is on again", full, "Recovery is on again"}));
}

TEST_F(KeptJournal, AFileInPlaceOfTheStateFolderIsNoFolder)
{
    putFile(folder, "a file of the user's");
    Harness h(typeSeven, &journal);
    EXPECT_EQ(fileBytes(folder), "a file of the user's");
    fs::remove(folder);
    h.run(typeEight);
    ASSERT_EQ(journals().size(), 1u);
    EXPECT_EQ(noticesShown(h), (std::vector<std::string>{"Recovery is off: a file stands in place of " + folder.string(),
                                                          "Recovery is on again"}));
}

// A flush that takes its time keeps no key waiting: the journal is
// written by a thread of its own meanwhile.
TEST_F(KeptJournal, NoKeyWaitsForTheDisk)
{
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> flushed{false};
    files.pauseAt(FileStep::Flush, [released, &flushed] {
        released.wait_for(std::chrono::seconds(20));
        flushed = true;
    });
    Harness h("<@1000>7<@2000>8<@3000>9<@4000><F3>", &journal, std::nullopt, Harness::JournalPace::Free);
    EXPECT_EQ(h.text(1, 5, 3), "789");
    EXPECT_FALSE(flushed) << "the keys were acted on while the disk was still at work";
    release.set_value();
    journal.settle();
    EXPECT_EQ(h.text(1, 5, 3), "789");
    const JournalFormat::Content content = contentOf(journal.path());
    EXPECT_EQ((*content.document)[2], "9") << "the last of what was handed over meanwhile";
}

}  // namespace
