// What the file commands do to names that are no plain file of their own:
// links, hard links, read-only files, pipes and devices, the input of an
// export, and a chord library that two editors share. Each row runs the
// whole editor, or the command line, on the real file layer in a fresh
// working folder and names what must change there; nothing else may.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Launch.h"
#include "platform/PosixSystem.h"
#include "support/CollectedOutput.h"
#include "support/CommandFolder.h"
#include "support/FailureReports.h"
#include "support/FolderSnapshot.h"
#include "support/Unprivileged.h"

namespace {

namespace fs = std::filesystem;

// What a command does to names that are no plain file of their own: links,
// hard links, read-only files, a library others share. Each row names what
// must change in the folder, and nothing else may.
struct SharedRow {
    const char* name;
    // Runs after the starting files are put and before the first snapshot, so what it does to the
    // folder never counts as a change.
    std::function<void(const fs::path& folder)> prepare;
    std::string keys;
    // Looked for among everything the prompt row has shown during the run, so it need not still be
    // there at the end.
    std::string question;     // shown on the prompt row on the way
    // Compared as a whole with the text of differences(): one line for each changed name, each
    // ended by a newline, and empty where the folder must stay as it was.
    std::string changed;      // the folder's differences afterwards
    // For what the differences cannot tell, such as inode, mode or exact content. Left empty by
    // rows that need no more, so it is tested before it is called.
    std::function<void(const fs::path& folder)> check = {};
};

// Searches all that the prompt row has shown, so a report that a later key has already wiped still
// fails the row.
void expectNoFailureReport(const Harness& h)
{
    for (const std::string_view message : {diskError, notFound, badFormat})
        EXPECT_FALSE(everOnPromptRow(h, message)) << message;
}

void makeLink(const fs::path& folder, const std::string& name, const std::string& target)
{
    // Removing a name that is not there is no error, so this serves both to replace a starting
    // file and to make a new link. Without it, create_symlink would throw on a name already taken.
    fs::remove(folder / name);
    // The target is stored as written and is resolved from the folder the link stands in, not from
    // the working folder.
    fs::create_symlink(target, folder / name);
}

void moveInto(const fs::path& folder, const std::string& name, const std::string& to)
{
    // A rename does not create the folder it moves into.
    fs::create_directories((folder / to).parent_path());
    fs::rename(folder / name, folder / to);
}

struct stat statusOf(const fs::path& file)
{
    // Zeroed because a failed stat is only an EXPECT: the function goes on, and the caller then
    // compares zeros rather than garbage.
    struct stat status {};
    // stat follows links, so the status is that of the file a link leads to.
    EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
    return status;
}

void expectLinked(const fs::path& one, const fs::path& other)
{
    // A file replaced by a rename would get a new inode under one name and leave the old content
    // under the other.
    EXPECT_EQ(statusOf(one).st_ino, statusOf(other).st_ino) << "still one file under both names";
    // Exactly two names: this also catches a third one left on the same file, as when chrdbs.old
    // is linked to the library instead of being a copy of it.
    EXPECT_EQ(statusOf(one).st_nlink, 2u);
}

void expectMode(const fs::path& file, mode_t mode)
{
    // The mask drops the file type bits and keeps the permissions: a plain file's 0100444 becomes
    // 0444.
    EXPECT_EQ(statusOf(file).st_mode & 07777, mode) << file;
}

std::vector<SharedRow> sharedRows(const DataFiles& data)
{
    // A wait before each answer, so that the question is seen.
    const std::string saveSong = "s<wait>song<Enter><wait>";
    // The second "o" answers the question about the existing file; the title and the artist are
    // asked for after it.
    const std::string overwriteSong = "o<wait>song<Enter><wait>oTitle<Enter>Artist<Enter>";
    // The row that needs this text later captures it by copy, because the rows outlive this
    // function.
    const std::string library = data.files.at("chrdbs.dat").whole;
    return {
        {"Save through a link to another folder",
         [](const fs::path& f) { moveInto(f, "song.frx", "sub/real.frx"); makeLink(f, "song.frx", "sub/real.frx"); },
         saveSong + "y", "Replace it? (y/n)", "changed: sub/real.frx\n"},
        {"Save through a chain of links, one relative to its own folder",
         [](const fs::path& f) {
             // Goes first: it frees the name song.frx and creates the folder sub, which the next
             // link is put into.
             moveInto(f, "song.frx", "sub/real.frx");
             makeLink(f, "sub/link.frx", "real.frx");
             // The chain is song.frx, sub/link.frx, sub/real.frx. Resolving the last step from the
             // working folder would lead to a real.frx beside song.frx, which would show up as a
             // new file.
             makeLink(f, "song.frx", "sub/link.frx");
         },
         saveSong + "y", "Replace it? (y/n)", "changed: sub/real.frx\n"},
        {"Overwrite through a link",
         [](const fs::path& f) { moveInto(f, "song.tab", "sub/real.tab"); makeLink(f, "song.tab", "sub/real.tab"); },
         overwriteSong, "File Exists!!", "changed: sub/real.tab\n"},
        {"Save a hard-linked file", [](const fs::path& f) { fs::create_hard_link(f / "song.frx", f / "twin.frx"); },
         saveSong + "y", "Replace it? (y/n)", "changed: song.frx\nchanged: twin.frx\n",
         [](const fs::path& f) { expectLinked(f / "song.frx", f / "twin.frx"); }},
        {"Overwrite a hard-linked tab", [](const fs::path& f) { fs::create_hard_link(f / "song.tab", f / "twin.tab"); },
         overwriteSong, "File Exists!!", "changed: song.tab\nchanged: twin.tab\n",
         [](const fs::path& f) { expectLinked(f / "song.tab", f / "twin.tab"); }},
        {"Save a read-only file, answered no", [](const fs::path& f) { fs::permissions(f / "song.frx", readOnly); },
         saveSong + "n", "song.frx is read-only. Replace it? (y/n)", ""},
        {"Save a read-only file, answered yes", [](const fs::path& f) { fs::permissions(f / "song.frx", readOnly); },
         saveSong + "y", "song.frx is read-only. Replace it? (y/n)", "changed: song.frx\n",
         [](const fs::path& f) { expectMode(f / "song.frx", 0444); }},
        {"Overwrite a read-only tab", [](const fs::path& f) { fs::permissions(f / "song.tab", readOnly); },
         "o<wait>song<Enter><wait>yTitle<Enter>Artist<Enter>", "song.tab is read-only. Replace it? (y/n)",
         "changed: song.tab\n", [](const fs::path& f) { expectMode(f / "song.tab", 0444); }},
        {"Save keeps mode, owner and group",
         [](const fs::path& f) {
             // Mode 0640, unlike the 0644 that a newly created file gets under the common umask
             // 022, so a mode that was not carried over is noticed.
             fs::permissions(f / "song.frx", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
             // Only root may give a file to another user. For anyone else the row checks the mode
             // alone, and the check below repeats this condition.
             if (::geteuid() == 0) {
                 EXPECT_EQ(::chown((f / "song.frx").c_str(), Unprivileged::id, Unprivileged::id), 0);
             }
         },
         saveSong + "y", "Replace it? (y/n)", "changed: song.frx\n",
         [](const fs::path& f) {
             expectMode(f / "song.frx", 0640);
             if (::geteuid() == 0) {
                 EXPECT_EQ(statusOf(f / "song.frx").st_uid, Unprivileged::id);
                 EXPECT_EQ(statusOf(f / "song.frx").st_gid, Unprivileged::id);
             }
         }},
        {"adding a chord to a library counting fewer records than it holds",
         [library](const fs::path& f) { putFile(f / "chrdbs.dat", "5" + library.substr(2)); }, addChord,
         "Enter name for chord:", "changed: chrdbs.dat\nchanged: chrdbs.old\n",
         [library](const fs::path& f) {
             // The library starts with "93,". The preparation turns that into "5,", leaving all 93
             // records in place. The new count comes from the records held, 93 + 1 = 94, and not
             // from the number read, which would give 6.
             EXPECT_EQ(fileBytes(f / "chrdbs.dat"), "94" + library.substr(2) + "\"Am\",\"  0 2 2 1 0 \"\r\n");
         }},
        {"adding a chord to a library linked from another folder",
         [](const fs::path& f) { moveInto(f, "chrdbs.dat", "shared/chrdbs.dat"); makeLink(f, "chrdbs.dat", "shared/chrdbs.dat"); },
         addChord, "Enter name for chord:", "changed: chrdbs.old\nchanged: shared/chrdbs.dat\n"},
        {"removing a chord from a hard-linked library",
         [](const fs::path& f) { fs::create_hard_link(f / "chrdbs.dat", f / "shared.dat"); }, removeChord,
         "Are You Sure? (y/n)", "changed: chrdbs.dat\nchanged: chrdbs.old\nchanged: shared.dat\n",
         [](const fs::path& f) { expectLinked(f / "chrdbs.dat", f / "shared.dat"); }},
    };
}

// Shared by the root and the unprivileged test. A fresh folder for each row keeps its links and
// modes out of the next one.
void runSharedRows(const DataFiles& data)
{
    for (const SharedRow& row : sharedRows(data)) {
        SCOPED_TRACE(row.name);
        CurrentFolder folder;
        putStartingFiles(folder, data);
        row.prepare(folder.path());
        Harness h("");
        placeChordColumn(h);
        // Taken once the row's preparation and the editor's start are over, so that only the keys
        // typed below can make a difference.
        const FolderSnapshot before = snapshotOf(folder.path());

        h.run(row.keys + "<wait>");
        EXPECT_TRUE(everOnPromptRow(h, row.question)) << row.question;
        expectNoFailureReport(h);
        // An exact match, so a temporary file left behind fails the row just as a wrong change
        // does.
        EXPECT_EQ(differences(before, snapshotOf(folder.path())), row.changed);
        if (row.check)
            row.check(folder.path());
    }
}

TEST(FileNames, LinksHardLinksAndReadOnlyFilesKeepWhatTheUserHad)
{
    const DataFiles data;
    // The row with the wrong count cuts off the first two characters and expects 94 afterwards, so
    // another number of records in the data file must stop the test here.
    ASSERT_EQ(data.files.at("chrdbs.dat").whole.substr(0, 3), "93,");
    runSharedRows(data);
}

// A user who may not write a read-only file, nor give a file away.
TEST(FileNames, LinksHardLinksAndReadOnlyFilesKeepWhatTheUserHadAsAnUnprivilegedUser)
{
    // Only root can change to another user, and for a user who is not root the test above has
    // already covered this.
    if (::geteuid() != 0)
        GTEST_SKIP() << "already unprivileged: the table above ran so";
    const DataFiles data;
    const Unprivileged::Outcome outcome = Unprivileged::run([&] { runSharedRows(data); });
    if (outcome.kind == Unprivileged::Outcome::Kind::NotPossible)
        GTEST_SKIP() << "no unprivileged run: " << outcome.detail;
    EXPECT_EQ(outcome.kind, Unprivileged::Outcome::Kind::Passed) << outcome.detail;
}

// --export writes its tab where OUT leads, and never in place of its input.
struct ExportRow {
    const char* name;
    // May be empty, where the starting files are enough.
    std::function<void(const fs::path& folder)> prepare;
    std::string output;
    // 0 when the tab was written, 1 when the writing failed, 2 when OUT turned out to be the
    // input.
    int status;
    // The whole of standard error, so an empty text means that nothing at all may be reported.
    std::string problem;  // on standard error
    std::string changed;  // the folder's differences afterwards
};

TEST(FileNames, ExportNeverReplacesItsInputAPipeADeviceOrALink)
{
    const std::string sameFile = "is the file to export; nothing was written";
    // The input is reached in three ways: by its own name, through a link and through a hard link.
    // The last has a name and path of its own, so only the identity of the file gives it away. The
    // device rows expect no difference, which means their links must still be links afterwards.
    const ExportRow rows[] = {
        {"OUT is IN", {}, "song.frx", 2, "fretly: song.frx: " + sameFile + "\n", ""},
        {"OUT is a link to IN", [](const fs::path& f) { makeLink(f, "same.tab", "song.frx"); }, "same.tab", 2,
         "fretly: same.tab: " + sameFile + "\n", ""},
        {"OUT is a hard link of IN", [](const fs::path& f) { fs::create_hard_link(f / "song.frx", f / "twin.tab"); },
         "twin.tab", 2, "fretly: twin.tab: " + sameFile + "\n", ""},
        {"OUT is a link to a file in another folder",
         [](const fs::path& f) { moveInto(f, "song.tab", "sub/real.tab"); makeLink(f, "song.tab", "sub/real.tab"); },
         "song.tab", 0, "", "changed: sub/real.tab\n"},
        {"OUT is a link to nothing yet", [](const fs::path& f) { fs::create_directory(f / "sub"); makeLink(f, "new.tab", "sub/new.tab"); },
         "new.tab", 0, "", "new: sub/new.tab\n"},
        {"OUT is a character device", [](const fs::path& f) { makeLink(f, "null.tab", "/dev/null"); }, "null.tab", 0, "", ""},
        {"OUT is a device that fails the write", [](const fs::path& f) { makeLink(f, "full.tab", "/dev/full"); },
         "full.tab", 1, "fretly: cannot write full.tab: No space left on device\n", ""},
        {"OUT is a folder", {}, "folder.tab", 1, "fretly: cannot write folder.tab: Is a directory\n", ""},
        {"OUT is standard output", {}, "-", 0, "", ""},
    };
    const DataFiles data;
    for (const ExportRow& row : rows) {
        SCOPED_TRACE(row.name);
        CurrentFolder folder;
        putStartingFiles(folder, data);
        if (row.prepare)
            row.prepare(folder.path());
        const FolderSnapshot before = snapshotOf(folder.path());
        PosixSystem system;
        PosixFileSystem& files = system.files;
        std::string out;
        std::ostringstream err;

        // The function passed last returns 0 whatever it is given, so a status of 1 or 2 can only
        // come from the export itself.
        const int status = Launch::run(CommandLine::parse({"--export", "song", row.output}), files, system.library, system.environment, collectedIn(out), err, [](const std::optional<StartFile>&) { return 0; });
        EXPECT_EQ(status, row.status);
        EXPECT_EQ(err.str(), row.problem);
        EXPECT_EQ(differences(before, snapshotOf(folder.path())), row.changed);
        // Standard output gets text exactly when OUT is "-"; in every other row it must stay
        // empty.
        EXPECT_EQ(out.empty(), row.output != "-");
    }
}

// A named pipe is written into by every command that writes a tab; it
// stays a pipe. The reader is there first, as `cat` on the other end would be.
TEST(FileNames, APipeIsWrittenIntoNeverReplaced)
{
    const DataFiles data;
    // Empty keys mark the command that goes through the command line instead of the editor.
    const std::vector<std::pair<std::string, std::string>> commands = {
        {"Save", "s<wait>pipe.frx<Enter>"},
        {"ASCII output", "o<wait>pipe.tab<Enter>Title<Enter>Artist<Enter>"},
        {"--export", ""},
    };
    for (const auto& [command, keys] : commands) {
        SCOPED_TRACE(command);
        CurrentFolder folder;
        putStartingFiles(folder, data);
        // Cuts the name out of the keys: the command letter and "<wait>" take 7 characters, and
        // "pipe.frx" or "pipe.tab" the next 8. New rows must keep to that shape.
        const fs::path pipe = folder.path() / (keys.empty() ? "pipe.tab" : keys.substr(7, 8));
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
        // Without O_NONBLOCK this open would wait for a writer, and the writer only comes later in
        // this same thread.
        const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        const FolderSnapshot before = snapshotOf(folder.path());

        if (keys.empty()) {
            PosixSystem system;
            PosixFileSystem& files = system.files;
            std::string out;
            std::ostringstream err;
            EXPECT_EQ(Launch::run(CommandLine::parse({"--export", "song", "pipe.tab"}), files, system.library, system.environment, collectedIn(out), err,
                                  [](const std::optional<StartFile>&) { return 0; }),
                      0);
        } else {
            Harness h(keys + "<wait>");
            // The pipe's name exists already, which for a plain file would bring the question up.
            EXPECT_FALSE(everOnPromptRow(h, "Replace it?")) << "no question for a pipe";
            expectNoFailureReport(h);
        }
        // 65,536 bytes, the default capacity of a Linux pipe. Nothing is read until the command is
        // over, so the whole tab has to fit in the pipe.
        std::string got(1 << 16, '\0');
        // Gives 0 if the writer came and went without a byte, and -1 if a writer still holds the
        // pipe open with nothing in it; both fail the check below.
        const ssize_t length = ::read(reader, got.data(), got.size());
        ::close(reader);
        EXPECT_GT(length, 0) << "the reader got the tab";
        EXPECT_EQ(differences(before, snapshotOf(folder.path())), "");
        // Looks at the name itself, so a link to a pipe put in its place would not pass.
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(pipe)));
    }
}

// Two editors in one folder change one library: the second makes its whole
// change while the first has the Chord Maker open, its names listed. The
// first's change then reads the library again under the lock, so neither
// chord is lost, and its removal takes the chord it showed, not whatever
// stands in that slot now.
TEST(SharedLibrary, TwoEditorsOnOneLibraryLoseNoChange)
{
    const DataFiles data;
    const std::string library = data.files.at("chrdbs.dat").whole;
    // The count shares its line with the first record, so everything after the first comma is the
    // records alone, and an expected library is a new count put before them.
    const std::string records = library.substr(library.find(',') + 1);
    // Includes the line end, so that cutting off its length leaves the second record at the very
    // start.
    const std::string firstRecord = records.substr(0, records.find('\n') + 1);
    const std::string amMinor = "\"Am\",\"  0 2 2 1 0 \"\r\n";
    const std::string bMinor = "\"Bm\",\"  0 2 2 1 0 \"\r\n";
    struct Case {
        const char* name;
        std::string first;
        std::string second;
        std::string library;  // afterwards
    };
    // The second editor finishes first, so Bm stands before Am and the count is 93 + 2 = 95. When
    // both remove the same chord, the first editor finds it gone and takes nothing else: 92, not
    // 91. One added and one removed gives 93 + 1 - 1 = 93.
    const Case cases[] = {
        {"both add", addChord, "C<wait><Up><wait><Enter><wait>y<wait>Bm<Enter>", "95," + records + bMinor + amMinor},
        {"both remove the first chord", removeChord, removeChord, "92," + records.substr(firstRecord.size())},
        {"one adds, one removes", removeChord, addChord, "93," + records.substr(firstRecord.size()) + amMinor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurrentFolder folder;
        putStartingFiles(folder, data);
        const FolderSnapshot before = snapshotOf(folder.path());
        // Declared before the first editor, whose screen callback refers to it, so that it is
        // destroyed after it.
        Harness second("");
        placeChordColumn(second);
        Harness first("");
        placeChordColumn(first);
        bool interleaved = false;
        // Called with the screens the first editor shows. The second editor's whole run happens
        // inside this call, while the first stands still, so the order is fixed and does not
        // depend on timing.
        first.terminal().sendShownTo([&](const TextScreen& screen) {
            // Acts on the first screen with the Chord Maker's title and on no later one; otherwise
            // the second editor would make its change again at each further screen.
            if (interleaved || screen.rowText(1).find("Chord Maker") == std::string::npos)
                return;
            interleaved = true;
            second.run(c.second + "<wait>");
        });
        first.run(c.first + "<wait>");
        // Tells a Chord Maker that never opened from a change that was lost.
        EXPECT_TRUE(interleaved);
        EXPECT_EQ(folder.read("chrdbs.dat"), c.library);
        EXPECT_EQ(differences(before, snapshotOf(folder.path())), "changed: chrdbs.dat\nchanged: chrdbs.old\n");
    }
}

// Another program holding the library's lock for longer than the editor
// waits: the change is not made, and it is a disk error.
TEST(SharedLibrary, ALibraryLockedElsewhereIsADiskErrorAndChangesNothing)
{
    const DataFiles data;
    CurrentFolder folder;
    putStartingFiles(folder, data);
    // A flock lock belongs to the open file description, so this separate open stands in the
    // editor's way although both are in one process.
    const int held = ::open((folder.path() / "chrdbs.dat").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const FolderSnapshot before = snapshotOf(folder.path());
    Harness h("");
    placeChordColumn(h);
    // The editor gives up at once, so the test need not sit through the usual wait.
    h.files().lockPatience = std::chrono::milliseconds(0);

    // The lock is held until the close at the end, so it covers the whole attempt and the
    // comparison after it.
    expectFailureReport(h, addChord, diskError);
    EXPECT_EQ(differences(before, snapshotOf(folder.path())), "");
    ::close(held);
}

}  // namespace
