/*
 * Checks how PosixFileSystem reads, replaces, appends to, inspects and locks real files, and what
 * it leaves behind when a step fails. The fixture supplies a temporary folder; its helpers work
 * past PosixFileSystem, through the standard library and stat, so they cannot use up an armed
 * fault. failAt makes a chosen occurrence of a step fail, and pauseAt runs a callback at a step,
 * so that a test can look into the folder, start a second writer or kill the process in the middle
 * of a write. clearFaults drops faults that were not reached. The last test sends writeFully to a
 * broken pipe.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Failure.h"
#include "support/TempFolder.h"
#include "platform/PosixFileParts.h"
#include "platform/PosixFileSystem.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Bytes that a text mode or a lost line end would change.
const std::string oldContent = "43\r\n1,5,8,0,0,0,\"\"\r\n\0\xff\n"s;
// 40 bytes against the 23 of oldContent, so a replacement that did not take the whole new length,
// or a failure that left some of it, shows in the comparison.
const std::string newContent = "2,\"C\",\"  3 2 0 1 0\"\r\n\"D\",\"    0 2 3 2\"\r\n";

// googletest builds a new fixture object for every test, so neither files nor armed faults pass
// from one test to the next.
class FileSystemTest : public ::testing::Test {
protected:
    fs::path at(const std::string& name) const { return folder.path() / name; }

    // A fresh file: never written through a hard link left by a test before.
    void put(const std::string& name, const std::string& content) const
    {
        // Removing a name that is not there is no error, so this serves the first write of a name
        // too.
        fs::remove(at(name));
        std::ofstream(at(name), std::ios::binary) << content;
    }

    // A file that cannot be opened reads as an empty string, so a comparison with non-empty
    // content also proves that the file is there.
    std::string contentOf(const std::string& name) const
    {
        std::ifstream in(at(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Tells whether two names, or one name at two times, stand for the same file, which equal
    // content cannot tell. A failed stat is recorded as a test failure and gives 0.
    ino_t inode(const std::string& name) const
    {
        struct stat status {};
        EXPECT_EQ(::stat(at(name).c_str(), &status), 0);
        return status.st_ino;
    }

    // Lists names that begin with a dot as well, so comparing the whole set finds any hidden file
    // left behind. It does not look into subfolders.
    std::set<std::string> names() const
    {
        std::set<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.path()))
            found.insert(entry.path().filename().string());
        return found;
    }

    TempFolder folder;
    PosixFileSystem files;
};

TEST_F(FileSystemTest, ReadsAWholeFileByteForByte)
{
    put("chart.dat", oldContent);
    EXPECT_EQ(files.read(at("chart.dat")), oldContent);
    // The limit is inclusive: 23 bytes pass a limit of 23, while the next test has 5 bytes refused
    // at a limit of 4.
    EXPECT_EQ(files.read(at("chart.dat"), oldContent.size()), oldContent);
    put("empty.dat", "");
    EXPECT_EQ(files.read(at("empty.dat")), "");
}

TEST_F(FileSystemTest, ReadFailsForAnythingButAWholeRegularFile)
{
    put("five", "12345");
    fs::create_directory(at("folder"));
    // This pipe has no writer. An ordinary open for reading would wait for one for ever, so the
    // read has to refuse the pipe without blocking for the test to end.
    ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0600), 0);
    // "five/x" uses a regular file as if it were a folder. The last two cases show that a file
    // over the limit is refused as a whole and not cut to the limit.
    const std::vector<std::pair<std::string, std::size_t>> cases = {
        {"missing", FileSystem::defaultReadLimit},
        {"folder", FileSystem::defaultReadLimit},
        {"pipe", FileSystem::defaultReadLimit},
        {"five/x", FileSystem::defaultReadLimit},
        {"five", 4},
        {"five", 0},
    };
    for (const auto& [name, limit] : cases) {
        SCOPED_TRACE(name + " " + std::to_string(limit));
        EXPECT_THROW(files.read(at(name), limit), Failure);
    }
}

TEST_F(FileSystemTest, ReadFailsAtEveryStep)
{
    put("chart.dat", oldContent);
    for (const FileStep step : {FileStep::Open, FileStep::Read}) {
        files.failAt(step);
        EXPECT_THROW(files.read(at("chart.dat")), Failure);
    }
    // No clearFaults is needed before this: a fault strikes once, and each was used up by the read
    // it failed.
    EXPECT_EQ(files.read(at("chart.dat")), oldContent);
}

// A missing file is an ordinary answer, nullopt, while a name that holds something without a
// file's size is an error.
TEST_F(FileSystemTest, SizeOfAFileOrNothing)
{
    put("five", "12345");
    fs::create_directory(at("folder"));
    EXPECT_EQ(files.size(at("five")), 5u);
    EXPECT_EQ(files.size(at("missing")), std::nullopt);
    EXPECT_THROW(files.size(at("folder")), Failure);
}

TEST_F(FileSystemTest, ReplaceCreatesOrReplacesAFileAndLeavesNothingElse)
{
    files.replace(at("song.tab"), oldContent);
    EXPECT_EQ(contentOf("song.tab"), oldContent);
    files.replace(at("song.tab"), newContent);
    EXPECT_EQ(contentOf("song.tab"), newContent);
    EXPECT_EQ(names(), std::set<std::string>{"song.tab"});
}

// The hidden new file beside it is named within the same limit.
TEST_F(FileSystemTest, ReplaceTakesTheLongestNameAFolderTakes)
{
    // Where NAME_MAX is 255 this is 251 letters and 4 for the ending. A hidden name made by adding
    // to it would be too long for the folder and the replacement would fail.
    const std::string longest = std::string(NAME_MAX - 4, 'w') + ".frx";
    files.replace(at(longest), oldContent);
    files.replace(at(longest), newContent);
    EXPECT_EQ(contentOf(longest), newContent);
    EXPECT_EQ(names(), std::set<std::string>{longest});
}

TEST_F(FileSystemTest, ReplaceKeepsThePermissionsOfTheReplacedFile)
{
    put("song.tab", oldContent);
    // 0640 differs from the 0644 that a new file gets under the common umask of 022, so the mode
    // has to be carried over from the replaced file.
    fs::permissions(at("song.tab"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    files.replace(at("song.tab"), newContent);
    // The mask leaves the nine permission bits and drops set-id and sticky bits from the
    // comparison.
    EXPECT_EQ(fs::status(at("song.tab")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(FileSystemTest, ReplaceKeepsThePreviousFileUnderItsSecondName)
{
    // The same request is used twice: first with no previous file, where no second name may
    // appear, then with one.
    const FileSystem::Replacement how{.keepPrevious = at("chords.old")};
    files.replace(at("chords.dat"), oldContent, how);
    EXPECT_EQ(names(), std::set<std::string>{"chords.dat"});

    // The second name is taken already, and the file under it has to give way to the previous
    // content of chords.dat.
    put("chords.old", "an earlier previous file");
    files.replace(at("chords.dat"), newContent, how);
    EXPECT_EQ(contentOf("chords.dat"), newContent);
    EXPECT_EQ(contentOf("chords.old"), oldContent);
    EXPECT_EQ(names(), (std::set<std::string>{"chords.dat", "chords.old"}));
}

TEST_F(FileSystemTest, ReplaceCopiesThePreviousFileWhereItCannotLink)
{
    put("chords.dat", oldContent);
    const ino_t previousFile = inode("chords.dat");
    // A refused link is not an error of the replacement. It leads to the slower way, in which the
    // bytes are copied.
    files.failAt(FileStep::Link);
    files.replace(at("chords.dat"), newContent, {.keepPrevious = at("chords.old")});
    EXPECT_EQ(contentOf("chords.dat"), newContent);
    EXPECT_EQ(contentOf("chords.old"), oldContent);
    // A link would share the inode of the previous file, so a different one proves that the copy
    // was made.
    EXPECT_NE(inode("chords.old"), previousFile);
    EXPECT_EQ(names(), (std::set<std::string>{"chords.dat", "chords.old"}));
}

// Where the previous file cannot be kept, nothing is changed: the
// replacement is undone and fails.
TEST_F(FileSystemTest, ASecondNameThatRefusesThePreviousFileUndoesTheReplacement)
{
    // Both ways of keeping the previous file have to be undone, since they leave different things
    // to put back.
    for (const bool linked : {true, false}) {
        SCOPED_TRACE(linked ? "kept as a link" : "kept as a copy");
        put("chords.dat", oldContent);
        put("chords.old", "an earlier previous file");
        const ino_t previousFile = inode("chords.dat");
        if (!linked)
            files.failAt(FileStep::Link);
        // The first rename goes through and the second fails, so the failure comes when the
        // replacement is partly done and there is something to undo.
        files.failAt(FileStep::Rename, 2);
        EXPECT_THROW(files.replace(at("chords.dat"), newContent, {.keepPrevious = at("chords.old")}), Failure);
        EXPECT_EQ(contentOf("chords.dat"), oldContent);
        EXPECT_EQ(contentOf("chords.old"), "an earlier previous file");
        EXPECT_EQ(names(), (std::set<std::string>{"chords.dat", "chords.old"}));
        // A link still holds the previous file itself, so that very inode can return. A copy can
        // give back its bytes, but possibly as another file, so the inode is not compared there.
        if (linked) {
            EXPECT_EQ(inode("chords.dat"), previousFile) << "the very file is back";
        }
        files.clearFaults();
    }
}

// The two names share one inode, which sets two traps. Writing chords.dat in place, as for other
// hard-linked files, would change chords.old too. And rename does nothing when both names are
// links to the same file, so a hidden link renamed onto chords.old would stay in the folder unless
// it is removed.
TEST_F(FileSystemTest, ASecondNameLinkedToTheFileAlreadyLeavesNoStrayFile)
{
    put("chords.dat", oldContent);
    fs::create_hard_link(at("chords.dat"), at("chords.old"));
    files.replace(at("chords.dat"), newContent, {.keepPrevious = at("chords.old")});
    EXPECT_EQ(contentOf("chords.dat"), newContent);
    EXPECT_EQ(contentOf("chords.old"), oldContent);
    EXPECT_EQ(names(), (std::set<std::string>{"chords.dat", "chords.old"}));
}

// One failing run: its name for the trace, and the steps to fail, each with the occurrence that
// fails, counted from 1.
struct Faults {
    std::string name;
    std::vector<std::pair<FileStep, int>> faults;
};

TEST_F(FileSystemTest, AFailingReplacementLeavesTheOldFileWholeAndNoStrayFile)
{
    // With the link failing, the second Create to Rename are the copy's.
    const Faults cases[] = {
        {"create", {{FileStep::Create, 1}}},
        {"write", {{FileStep::Write, 1}}},
        {"flush", {{FileStep::Flush, 1}}},
        {"keep", {{FileStep::Keep, 1}}},
        {"rename", {{FileStep::Rename, 1}}},
        {"copy open", {{FileStep::Link, 1}, {FileStep::Open, 1}}},
        {"copy read", {{FileStep::Link, 1}, {FileStep::Read, 1}}},
        {"copy create", {{FileStep::Link, 1}, {FileStep::Create, 2}}},
        {"copy write", {{FileStep::Link, 1}, {FileStep::Write, 2}}},
        {"copy flush", {{FileStep::Link, 1}, {FileStep::Flush, 2}}},
        {"copy rename", {{FileStep::Link, 1}, {FileStep::Rename, 1}}},
    };
    for (const Faults& c : cases) {
        SCOPED_TRACE(c.name);
        put("chords.dat", oldContent);
        put("chords.old", "an earlier previous file");
        // The faults are armed together before the one call: the Link fault sends the replacement
        // into copying, and the other strikes on that way.
        for (const auto& [step, occurrence] : c.faults)
            files.failAt(step, occurrence);

        // A failed link alone does not make replace throw, as an earlier test shows, so in the
        // copy cases the exception comes from the second fault.
        EXPECT_THROW(files.replace(at("chords.dat"), newContent, {.keepPrevious = at("chords.old")}), Failure);
        EXPECT_EQ(contentOf("chords.dat"), oldContent);
        EXPECT_EQ(contentOf("chords.old"), "an earlier previous file");
        EXPECT_EQ(names(), (std::set<std::string>{"chords.dat", "chords.old"}));
        // A fault that was not reached would otherwise strike in the next case and make it fail at
        // the wrong step.
        files.clearFaults();
    }
}

TEST_F(FileSystemTest, AppendCreatesOrAddsToAFile)
{
    files.append(at("song.tab"), oldContent);
    files.append(at("song.tab"), newContent);
    // Appending nothing is allowed and leaves the content as it was.
    files.append(at("song.tab"), "");
    EXPECT_EQ(contentOf("song.tab"), oldContent + newContent);
    EXPECT_EQ(names(), std::set<std::string>{"song.tab"});
}

// An append writes into the file itself, without a second file to fall back on, so undoing it
// means going back to the old length, or to no file if the append created it.
TEST_F(FileSystemTest, AFailingAppendCutsTheFileBackOrRemovesIt)
{
    for (const bool existed : {true, false}) {
        // Create is expected to fail for an existing file too, so it counts as a step of opening
        // the file for appending, whether or not the file is new.
        for (const FileStep step : {FileStep::Create, FileStep::Write, FileStep::Flush}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(step)) + (existed ? " existing" : " new"));
            // Takes away what the round before left, so that the "new" rounds start without the
            // file.
            fs::remove(at("song.tab"));
            if (existed)
                put("song.tab", oldContent);
            files.failAt(step);

            EXPECT_THROW(files.append(at("song.tab"), newContent), Failure);
            if (existed) {
                EXPECT_EQ(contentOf("song.tab"), oldContent);
                EXPECT_EQ(names(), std::set<std::string>{"song.tab"});
            } else {
                EXPECT_TRUE(names().empty());
            }
        }
    }
}

TEST_F(FileSystemTest, WritingIntoAMissingFolderFails)
{
    EXPECT_THROW(files.replace(at("missing/song.tab"), newContent), Failure);
    EXPECT_THROW(files.append(at("missing/song.tab"), newContent), Failure);
    // The missing folder is not created on the way.
    EXPECT_TRUE(names().empty());
}

TEST_F(FileSystemTest, ReplacingAFolderFailsAndLeavesIt)
{
    fs::create_directory(at("song.tab"));
    // The new content can be written beside the folder, but a file cannot be renamed over a
    // directory, so the failure may come late and the hidden file still has to go.
    EXPECT_THROW(files.replace(at("song.tab"), newContent), Failure);
    EXPECT_TRUE(fs::is_directory(at("song.tab")));
    EXPECT_EQ(names(), std::set<std::string>{"song.tab"});
}

// Every write that gives the folder a new name flushes the folder. Where
// that fails, a file that was created for the write goes again and the
// write fails; a replaced file, whose new content has its name already, is
// in place but unconfirmed.
TEST_F(FileSystemTest, EveryNewNameFlushesItsFolder)
{
    using Written = FileSystem::Written;
    // One way of writing: write does it and reports how it ended, left holds the names expected
    // after a failed folder flush, and fails tells a throw from an Unconfirmed result.
    struct Case {
        const char* name;
        // Runs twice, without and with the fault, each time in an emptied folder, so it has to lay
        // down its starting files itself.
        std::function<Written()> write;
        std::set<std::string> left;
        bool fails;
    };
    const Case cases[] = {
        {"a new file replaced in", [&] { return files.replace(at("song.tab"), newContent); }, {"song.tab"}, false},
        {"a file replaced",
         [&] {
             put("song.tab", oldContent);
             return files.replace(at("song.tab"), newContent);
         },
         {"song.tab"}, false},
        {"a file replaced, its previous file kept",
         [&] {
             put("song.tab", oldContent);
             return files.replace(at("song.tab"), newContent, {.keepPrevious = at("song.old")});
         },
         {"song.tab", "song.old"}, false},
        {"a hard-linked file, its previous file kept",
         [&] {
             // The second link makes song.tab a file that is written in place. Its own name is not
             // new then, but song.old is, so the folder is flushed all the same.
             put("song.tab", oldContent);
             fs::create_hard_link(at("song.tab"), at("twin.tab"));
             return files.replace(at("song.tab"), newContent, {.keepPrevious = at("song.old")});
         },
         {"song.tab", "song.old", "twin.tab"}, false},
        {"a file appended to that was not there",
         [&] {
             // The outcome of an append is told by throwing or not. Confirmed stands for having
             // returned.
             files.append(at("song.tab"), newContent);
             return Written::Confirmed;
         },
         {}, true},
        {"a file created new",
         [&] {
             files.createNew(at("song.tab"), newContent);
             return Written::Confirmed;
         },
         {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.path()))
            fs::remove(entry.path());
        // The run without a fault shows that the Unconfirmed result or the throw below comes from
        // the folder flush alone.
        EXPECT_EQ(c.write(), Written::Confirmed);
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.path()))
            fs::remove(entry.path());
        // Armed before the starting files are laid down, which is harmless: put and
        // create_hard_link do not go through files and cannot use up the fault.
        files.failAt(FileStep::SyncFolder);
        if (c.fails) {
            EXPECT_THROW(c.write(), Failure);
        } else {
            EXPECT_EQ(c.write(), Written::Unconfirmed);
            EXPECT_EQ(contentOf("song.tab"), newContent);
        }
        EXPECT_EQ(names(), c.left) << "no hidden file is left";
        files.clearFaults();
    }
}

// The new file of a replacement has no name while it is written, where the
// file system allows: a kill then leaves nothing. Elsewhere it has our
// hidden name from the start.
TEST_F(FileSystemTest, ANewFileIsNamelessWhileItIsWritten)
{
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "without a name" : "under a hidden name");
        put("song.tab", oldContent);
        // Refusing the nameless file forces the hidden name, so both ways are tested on one file
        // system. The first round needs a temporary folder whose file system can hold a nameless
        // file.
        if (!unnamed)
            files.failAt(FileStep::Unnamed);
        std::set<std::string> whileWritten;
        // At Flush the content has been written but is not yet in place, which is the moment at
        // which a kill could leave something behind.
        files.pauseAt(FileStep::Flush, [&] { whileWritten = names(); });
        files.replace(at("song.tab"), newContent);
        files.clearFaults();
        // song.tab alone when the new file is nameless, song.tab and the hidden file otherwise.
        EXPECT_EQ(whileWritten.size(), unnamed ? 1u : 2u);
        EXPECT_TRUE(whileWritten.contains("song.tab"));
        for (const std::string& name : whileWritten) {
            if (name != "song.tab") {
                EXPECT_TRUE(PosixFiles::isHiddenName(name)) << name;
            }
        }
        EXPECT_EQ(contentOf("song.tab"), newContent);
        EXPECT_EQ(names(), std::set<std::string>{"song.tab"});
    }
}

// A process killed while it writes under a hidden name leaves that file;
// the next replacement in the folder removes it. What only looks like one
// of ours stays.
TEST_F(FileSystemTest, TheNextReplacementRemovesTheHiddenFileOfAWriterGone)
{
    put("song.tab", oldContent);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    // The child is meant to die inside replace. Should replace return, _exit ends the child
    // without running destructors or exit handlers that belong to the parent, and the WIFSIGNALED
    // check then fails.
    if (writer == 0) {
        PosixFileSystem dying;
        dying.failAt(FileStep::Unnamed);
        // SIGKILL cannot be caught, so no cleanup of the child runs and its hidden file stays.
        dying.pauseAt(FileStep::Flush, [] { ::raise(SIGKILL); });
        dying.replace(at("song.tab"), newContent);
        ::_exit(0);
    }
    int status = 0;
    // Once the writer has been waited for, the system has dropped its locks, so the next
    // replacement can tell the file from one still being written.
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::set<std::string> left = names();
    left.erase("song.tab");
    ASSERT_EQ(left.size(), 1u) << "the killed writer's file";
    EXPECT_TRUE(PosixFiles::isHiddenName(*left.begin()));

    // Look-alikes: a folder, a link, a second name of a file, another
    // ending, no numbers.
    fs::create_directory(at(".a.tab.1.2.new"));
    fs::create_symlink("song.tab", at(".b.tab.1.2.new"));
    // The name has the right form and belongs to a regular file, but the file has two names, which
    // sets it apart from what a killed writer leaves.
    fs::create_hard_link(at("song.tab"), at(".c.tab.1.2.new"));
    put(".d.tab.1.2.old", oldContent);
    put(".e.tab.new", oldContent);
    const std::set<std::string> lookAlikes = {".a.tab.1.2.new", ".b.tab.1.2.new", ".c.tab.1.2.new",
                                              ".d.tab.1.2.old", ".e.tab.new"};

    // The target differs from the killed writer's, which shows that the cleanup looks at the
    // folder and not just at leftovers of the same target.
    files.replace(at("other.tab"), newContent);
    std::set<std::string> expected = lookAlikes;
    expected.insert({"song.tab", "other.tab"});
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(contentOf("song.tab"), oldContent);
}

// A writer that lives holds its hidden file's lock: a replacement by
// another in the same folder meanwhile leaves the file alone, and the
// writer puts it in place.
TEST_F(FileSystemTest, TheHiddenFileOfAWriterAtWorkStays)
{
    put("song.tab", oldContent);
    // Both objects live in one process. A lock that belongs to the process, such as a classic
    // fcntl lock, would not keep them apart, so it has to belong to the open file.
    PosixFileSystem other;
    std::set<std::string> afterTheOther;
    files.failAt(FileStep::Unnamed);
    // The other replacement runs from start to end inside this one, while the hidden file is
    // written but still waits for its flush.
    files.pauseAt(FileStep::Flush, [&] {
        other.replace(at("other.tab"), oldContent);
        afterTheOther = names();
    });
    files.replace(at("song.tab"), newContent);
    EXPECT_EQ(afterTheOther.size(), 3u) << "song.tab, other.tab and the hidden file";
    EXPECT_EQ(contentOf("song.tab"), newContent);
    EXPECT_EQ(names(), (std::set<std::string>{"other.tab", "song.tab"}));
}

// A file of several names keeps them all: it is written in place. Where
// that fails, its old bytes are put back from the hidden copy, which goes.
TEST_F(FileSystemTest, AHardLinkedFileIsWrittenInPlace)
{
    put("song.tab", oldContent);
    fs::create_hard_link(at("song.tab"), at("twin.tab"));
    // The inode stays the same when the file is written in place, while a rename would bring a new
    // one and leave twin.tab with the old content.
    const ino_t file = inode("song.tab");
    files.replace(at("song.tab"), newContent);
    EXPECT_EQ(inode("song.tab"), file);
    EXPECT_EQ(contentOf("twin.tab"), newContent);
    EXPECT_EQ(names(), (std::set<std::string>{"song.tab", "twin.tab"}));

    // The hidden copy has to exist before the file is touched, so the first Create and Write
    // belong to the copy and the second ones to the file itself. A fault is used up by its round,
    // so none is cleared.
    for (const auto& [step, occurrence] : std::vector<std::pair<FileStep, int>>{
             {FileStep::Create, 1}, {FileStep::Write, 1}, {FileStep::Create, 2}, {FileStep::Write, 2},
             {FileStep::Flush, 2}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(step)) + " #" + std::to_string(occurrence));
        files.failAt(step, occurrence);
        // 46 bytes over the 40 of newContent: after a failure late in the write, putting the old
        // bytes back also means cutting the file to its old length.
        EXPECT_THROW(files.replace(at("song.tab"), oldContent + oldContent), Failure);
        // Read through the other name, which also shows that the two names still lead to the same
        // content.
        EXPECT_EQ(contentOf("twin.tab"), newContent);
        EXPECT_EQ(names(), (std::set<std::string>{"song.tab", "twin.tab"}));
    }
}

// A link is followed: its target is replaced in its own folder, and the
// link stays. A loop of links fails.
TEST_F(FileSystemTest, ALinkIsFollowedToTheFileItNames)
{
    fs::create_directory(at("sub"));
    put("sub/real.tab", oldContent);
    // The target of a relative link counts from the folder of the link, not from the working
    // directory, so the link has to be resolved that way.
    fs::create_symlink("sub/real.tab", at("song.tab"));
    files.replace(at("song.tab"), newContent);
    EXPECT_TRUE(fs::is_symlink(at("song.tab")));
    EXPECT_EQ(contentOf("sub/real.tab"), newContent);
    EXPECT_EQ(names(), (std::set<std::string>{"song.tab", "sub"}));

    // The link names itself, so following links needs a bound for the call to return at all.
    fs::create_symlink("loop.tab", at("loop.tab"));
    EXPECT_THROW(files.replace(at("loop.tab"), newContent), Failure);
    EXPECT_THROW(files.read(at("loop.tab")), Failure);
}

TEST_F(FileSystemTest, WhatStandsUnderANameAndWhetherItCanBeWritten)
{
    put("song.tab", oldContent);
    put("locked.tab", oldContent);
    fs::permissions(at("locked.tab"), fs::perms::owner_read);
    fs::create_directory(at("folder.tab"));
    ASSERT_EQ(::mkfifo(at("pipe.tab").c_str(), 0644), 0);
    using Kind = FileSystem::Entry::Kind;
    EXPECT_EQ(files.inspect(at("missing.tab")).kind, Kind::Missing);
    EXPECT_EQ(files.inspect(at("song.tab")).kind, Kind::Regular);
    EXPECT_EQ(files.inspect(at("song.tab")).size, oldContent.size());
    EXPECT_FALSE(files.inspect(at("song.tab")).readOnly);
    // Root may write the file in spite of its mode, so readOnly has to come from the permission
    // bits and not from a trial of access.
    EXPECT_TRUE(files.inspect(at("locked.tab")).readOnly) << "also for root";
    EXPECT_EQ(files.inspect(at("folder.tab")).kind, Kind::Other);
    EXPECT_EQ(files.inspect(at("pipe.tab")).kind, Kind::Stream);
    EXPECT_EQ(files.inspect("/dev/null").kind, Kind::Stream);

    EXPECT_TRUE(files.canReplace(at("song.tab")));
    // A missing name can be replaced, since replace creates the file. What counts is that its
    // folder is there, as the missing folder below shows.
    EXPECT_TRUE(files.canReplace(at("missing.tab")));
    EXPECT_FALSE(files.canReplace(at("folder.tab")));
    EXPECT_FALSE(files.canReplace(at("missing/song.tab")));
    EXPECT_TRUE(files.canAppend(at("song.tab")));
    EXPECT_FALSE(files.canAppend(at("missing/song.tab")));
    // The two spellings differ, so the files have to be compared and not the paths.
    EXPECT_TRUE(files.sameFile(at("song.tab"), at("./song.tab")));
    EXPECT_FALSE(files.sameFile(at("song.tab"), at("locked.tab")));
    // Where there is no file, even equal paths are not the same file.
    EXPECT_FALSE(files.sameFile(at("missing.tab"), at("missing.tab")));
    EXPECT_EQ(names(), (std::set<std::string>{"folder.tab", "locked.tab", "pipe.tab", "song.tab"}))
        << "asking leaves nothing behind";
}

// One holder at a time; a file renamed over the name while the lock was
// awaited is the one locked.
TEST_F(FileSystemTest, ALockIsHeldByOneAtATime)
{
    put("chords.dat", oldContent);
    PosixFileSystem other;
    // Without patience a lock held elsewhere fails at once, which keeps the test from waiting.
    other.lockPatience = std::chrono::milliseconds(0);
    {
        const auto held = files.lock(at("chords.dat"));
        EXPECT_THROW(other.lock(at("chords.dat")), Failure);
        // The held lock stays with the old file, which has lost its name. The name now leads to a
        // new file that nobody has locked.
        files.replace(at("chords.dat"), newContent);
        EXPECT_NO_THROW(other.lock(at("chords.dat"))) << "the new file is not locked yet";
    }
    // The lock taken inside the block was a temporary and ended with its statement, and held ended
    // with the block, so the name is free again.
    EXPECT_NO_THROW(other.lock(at("chords.dat")));
    // Locking does not create the file.
    EXPECT_THROW(other.lock(at("missing.dat")), Failure);
}

TEST(FileSystem, AppendingToAFullDiskFails)
{
    // /dev/full answers a write with ENOSPC, so the error of a full disk comes without filling
    // one.
    PosixFileSystem files;
    EXPECT_THROW(files.append("/dev/full", newContent), Failure);
}

}  // namespace

// A pipe whose reader has gone fails the write, and the SIGPIPE that the
// write raised is taken back: held blocked, as the editor holds it, it
// would otherwise end the editor at its next wait. One sent from outside
// stays.
TEST(BrokenPipe, AFailedWriteLeavesNoSignalOfItsOwn)
{
    sigset_t brokenPipe, before;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    // Blocked, a SIGPIPE stays pending where it can be counted; by default it would end the test
    // process. The old mask is kept to be restored at the end.
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &brokenPipe, &before), 0);
    const auto pending = [] {
        sigset_t set;
        ::sigpending(&set);
        return sigismember(&set, SIGPIPE) == 1;
    };
    // A signal of this kind is pending once however often it is raised, so writeFully has to know
    // whether one was waiting before its write, or it would take back the foreign one.
    for (const bool sentBefore : {false, true}) {
        SCOPED_TRACE(sentBefore ? "a SIGPIPE sent before" : "none before");
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        ::close(ends[0]);
        if (sentBefore)
            ::raise(SIGPIPE);
        EXPECT_FALSE(PosixFiles::writeFully(ends[1], "7h9"));
        ::close(ends[1]);
        EXPECT_EQ(pending(), sentBefore);
        // A zero timeout makes sigtimedwait take a pending signal without waiting for one.
        const timespec now{};
        // The second round leaves its SIGPIPE pending on purpose. It has to be taken before the
        // old mask returns, because unblocking it would end the process.
        while (pending())
            ::sigtimedwait(&brokenPipe, nullptr, &now);
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}
