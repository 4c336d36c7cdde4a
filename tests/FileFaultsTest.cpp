// Every file command against every fault of the folder, the disk or a data
// file, as one table. Each cell runs the whole editor on the real file layer
// in a fresh working folder: the command fails with the report on the
// prompt row, a key typed afterwards is acted on, and the folder is byte for
// byte as it was, nothing gone and nothing left behind.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <sstream>
#include <vector>

#include "files/Rescue.h"
#include "files/WorkFileFormat.h"
#include "platform/PosixFileSystem.h"
#include "support/CommandFolder.h"
#include "support/CurrentFolder.h"
#include "support/FailureReports.h"
#include "support/Fixtures.h"
#include "support/FolderSnapshot.h"
#include "support/Unprivileged.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

enum class Fault {
    MissingFolder,   // the name typed is in a folder that is not there
    ReadOnlyFolder,  // the working folder is chmod 0555
    FullAtWrite,     // the disk is full as the new file is written
    FullAtFlush,     // ... or as it is flushed
    FullAtKeep,      // ... or as the previous chord library is copied, where there are no hard links
    RenameFails,     // the new file cannot be renamed over the old
    FolderFlushFails,  // the folder cannot be flushed once it has the new name
    FolderAsName,    // the file to write or read is a folder
    FolderAsKept,    // the name the previous chord library is kept under is a folder
    KeptRefused,     // that name refuses the previous library (an immutable chrdbs.old)
    DeviceAsName,    // the file to write or read is a link to /dev/full
    PipeAsName,      // the file to read is a named pipe
    LinkLoop,        // the name is a link to itself
    MissingFile,     // the data file read is not there
    Damaged,         // the data file holds an item that is not what it should be
    Truncated,       // the data file is cut in the middle
    Binary,          // the data file is no text at all
    HugeCount,       // the data file counts 2,000,000,000 of something
    Oversized,       // the data file is larger than any data file (sparse)
};

std::string nameOf(Fault fault)
{
    switch (fault) {
    case Fault::MissingFolder: return "missing folder";
    case Fault::ReadOnlyFolder: return "read-only folder";
    case Fault::FullAtWrite: return "full disk at write";
    case Fault::FullAtFlush: return "full disk at flush";
    case Fault::FullAtKeep: return "full disk keeping the old library";
    case Fault::RenameFails: return "rename fails";
    case Fault::FolderFlushFails: return "folder flush fails";
    case Fault::FolderAsName: return "a folder as the name";
    case Fault::FolderAsKept: return "a folder as the kept name";
    case Fault::KeptRefused: return "the kept name refuses the previous library";
    case Fault::DeviceAsName: return "a link to /dev/full as the name";
    case Fault::PipeAsName: return "a named pipe as the name";
    case Fault::LinkLoop: return "a link loop as the name";
    case Fault::MissingFile: return "missing data file";
    case Fault::Damaged: return "damaged";
    case Fault::Truncated: return "truncated";
    case Fault::Binary: return "binary";
    case Fault::HugeCount: return "count of 2,000,000,000";
    case Fault::Oversized: return "oversized";
    }
    return "?";
}

const std::string binary("\x7f" "ELF\x02\x01\x01\0\0\0\xff\xfe,\"\x01\x02\r\n", 18);

// A data file spoiled by the fault.
std::string spoiled(const DataFiles& data, const std::string& name, Fault fault)
{
    const DataFile& file = data.files.at(name);
    switch (fault) {
    case Fault::Damaged: return file.damaged;
    case Fault::Truncated: return file.whole.substr(0, file.whole.size() / 2);
    case Fault::Binary: return binary;
    default: return file.hugeCount;  // Fault::HugeCount
    }
}

// A file command as the user types it, "%" where the file name goes.
struct Command {
    const char* name;
    std::string keys;
    std::string usualName = "";  // typed where the fault names no file
    std::string file = "";       // the file it reads or adds to, which the data faults spoil
    std::string newFile = "";    // what a folder takes the place of where no name is typed
    std::string keptFile = "";
};

struct Expected {
    Fault fault;
    std::string_view message;
    std::string_view neverAsked = "";  // a question the failure comes before
};

struct Row {
    Command command;
    std::vector<Expected> cells;
};

// The table of (command, fault, message). Combinations that make no sense
// are left out: a name typed (missing folder, folder, device) where none is
// typed (the chord tools), a full disk, a failing rename or a read-only
// folder where nothing is written (Load, the Chord Solver), the data faults
// where no data file is read (the ASCII output, Save), and for append and
// overwrite, which act on a file that is there, a missing folder or a
// folder or device as the name (then it is no file that is there).
// Appending to a file of a read-only folder is allowed and succeeds; a
// read-only file is replaced by overwrite and Save after a question that
// names it (a table below). [Add] and "d" are
// reached only once the Chord Maker has read the library, so a spoiled
// library is met as the Chord Maker opens; and no hard link fails where a
// library is kept but it is copied. A device written into is written, so
// /dev/full fails the write.
std::vector<Row> table()
{
    using enum Fault;
    return {
        {{"ASCII output to a new file", "o<wait>%<Enter>Title<Enter>Artist<Enter>", "newsong"},
         {{MissingFolder, diskError, "Enter Song Title"}, {ReadOnlyFolder, diskError, "Enter Song Title"},
          {FullAtWrite, diskError}, {FullAtFlush, diskError}, {RenameFails, diskError},
          {FolderAsName, diskError, "Enter Song Title"}, {DeviceAsName, diskError},
          {LinkLoop, diskError, "Enter Song Title"}}},
        {{"ASCII output appended", "o<wait>song<Enter><wait>a", "", "song.tab"},
         {{FullAtWrite, diskError}, {FullAtFlush, diskError}}},
        {{"ASCII output overwriting", "o<wait>song<Enter><wait>oTitle<Enter>Artist<Enter>"},
         {{ReadOnlyFolder, diskError, "Enter Song Title"}, {FullAtWrite, diskError}, {FullAtFlush, diskError},
          {RenameFails, diskError}}},
        {{"Save to a new file", "s<wait>%<Enter>", "newsong"},
         {{MissingFolder, diskError}, {ReadOnlyFolder, diskError}, {FullAtWrite, diskError}, {FullAtFlush, diskError},
          {RenameFails, diskError}, {FolderAsName, diskError}, {DeviceAsName, diskError}, {LinkLoop, diskError}}},
        {{"Save replacing a file", "s<wait>song<Enter><wait>y"},
         {{FullAtWrite, diskError}, {FullAtFlush, diskError}, {RenameFails, diskError}}},
        // The failure comes before the question: no answer is typed.
        {{"Save replacing a file", "s<wait>song<Enter>"}, {{ReadOnlyFolder, diskError, "Replace it?"}}},
        {{"Load", "l<wait>%<Enter>", "song", "song.frx"},
         {{MissingFolder, notFound}, {FolderAsName, notFound}, {DeviceAsName, notFound}, {PipeAsName, notFound},
          {LinkLoop, notFound}, {MissingFile, notFound}, {Damaged, badFormat}, {Truncated, badFormat}, {Binary, badFormat}, {HugeCount, badFormat},
          {Oversized, badFormat}}},
        {{"the Chord Maker opening", "C", "", "chrdbs.dat", "chrdbs.dat"},
         {{FolderAsName, notFound}, {DeviceAsName, notFound}, {PipeAsName, notFound}, {LinkLoop, notFound},
          {MissingFile, notFound}, {Damaged, badFormat},
          {Truncated, badFormat}, {Binary, badFormat}, {HugeCount, badFormat}, {Oversized, badFormat}}},
        {{"adding a chord", addChord, "", "", "", "chrdbs.old"},
         {{ReadOnlyFolder, diskError}, {FullAtWrite, diskError}, {FullAtFlush, diskError}, {FullAtKeep, diskError},
          {RenameFails, diskError}, {FolderAsKept, diskError}, {KeptRefused, diskError}}},
        {{"removing a chord", removeChord, "", "", "", "chrdbs.old"},
         {{ReadOnlyFolder, diskError}, {FullAtWrite, diskError}, {FullAtFlush, diskError}, {FullAtKeep, diskError},
          {RenameFails, diskError}, {FolderAsKept, diskError}, {KeptRefused, diskError}}},
        {{"the Chord Solver reading the chart", "Sy", "", "chdcht.dat", "chdcht.dat"},
         {{FolderAsName, notFound}, {DeviceAsName, notFound}, {PipeAsName, notFound}, {LinkLoop, notFound},
          {MissingFile, notFound}, {Damaged, badFormat},
          {Truncated, badFormat}, {Binary, badFormat}, {HugeCount, badFormat}, {Oversized, badFormat}}},
    };
}

void putFolderInPlaceOf(const CurrentFolder& folder, const std::string& name)
{
    fs::remove(folder.path() / name);
    fs::create_directory(folder.path() / name);
}

// Whether a file can still be created in the folder: root's can always.
bool writable(const fs::path& folder)
{
    const fs::path probe = folder / "probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

// Sets the fault up; false when it cannot be had here.
bool setUp(Fault fault, const Command& command, const CurrentFolder& folder, Harness& h, std::string& name,
           const DataFiles& data)
{
    switch (fault) {
    case Fault::MissingFolder: name = "nf/song"; break;  // a tab file's name is cut to 8 characters
    case Fault::ReadOnlyFolder:
        fs::permissions(folder.path(), readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
        return !writable(folder.path());
    case Fault::FullAtWrite: h.files().failAt(FileStep::Write); break;
    case Fault::FullAtFlush: h.files().failAt(FileStep::Flush); break;
    case Fault::FullAtKeep:
        h.files().failAt(FileStep::Link);
        h.files().failAt(FileStep::Write, 2);
        break;
    case Fault::RenameFails: h.files().failAt(FileStep::Rename); break;
    case Fault::KeptRefused: h.files().failAt(FileStep::Rename, 2); break;
    case Fault::FolderFlushFails: h.files().failAt(FileStep::SyncFolder); break;
    case Fault::FolderAsName:
        if (command.newFile.empty())
            name = "folder";
        else
            putFolderInPlaceOf(folder, command.newFile);
        break;
    case Fault::FolderAsKept: putFolderInPlaceOf(folder, command.keptFile); break;
    case Fault::DeviceAsName:
        if (command.file.empty()) {
            name = "full";
            fs::create_symlink("/dev/full", folder.path() / "full.tab");
            fs::create_symlink("/dev/full", folder.path() / "full.frx");
        } else {
            fs::remove(folder.path() / command.file);
            fs::create_symlink("/dev/full", folder.path() / command.file);
        }
        break;
    case Fault::PipeAsName:
        fs::remove(folder.path() / command.file);
        EXPECT_EQ(::mkfifo((folder.path() / command.file).c_str(), 0644), 0);
        break;
    case Fault::LinkLoop:
        if (command.file.empty()) {
            name = "loop";
            fs::create_symlink("loop.tab", folder.path() / "loop.tab");
            fs::create_symlink("loop.frx", folder.path() / "loop.frx");
        } else {
            fs::remove(folder.path() / command.file);
            fs::create_symlink(command.file, folder.path() / command.file);
        }
        break;
    case Fault::MissingFile: fs::remove(folder.path() / command.file); break;
    case Fault::Oversized: fs::resize_file(folder.path() / command.file, FileSystem::defaultReadLimit + 1); break;
    case Fault::Damaged:
    case Fault::Truncated:
    case Fault::Binary:
    case Fault::HugeCount: folder.write(command.file, spoiled(data, command.file, fault)); break;
    }
    return true;
}

std::string withName(std::string keys, const std::string& name)
{
    const std::size_t at = keys.find('%');
    return at == std::string::npos ? keys : keys.replace(at, 1, name);
}

// Runs one cell of the table; false when its fault cannot be had here.
bool runCell(const Command& command, const Expected& expected, const DataFiles& data)
{
    SCOPED_TRACE(command.name + " / "s + nameOf(expected.fault));
    CurrentFolder folder;
    putStartingFiles(folder, data);
    Harness h("");
    placeChordColumn(h);
    std::string name = command.usualName;
    if (!setUp(expected.fault, command, folder, h, name, data))
        return false;
    const FolderSnapshot before = snapshotOf(folder.path());

    expectFailureReport(h, withName(command.keys, name), expected.message);
    EXPECT_EQ(differences(before, snapshotOf(folder.path())), "");
    if (!expected.neverAsked.empty()) {
        EXPECT_FALSE(everOnPromptRow(h, expected.neverAsked)) << "asked before the failure: " << expected.neverAsked;
    }
    return true;
}

// The rescue file of a run cut short cannot be written: a message, and the
// folder as it was.
bool runRescueCell(Fault fault, const DataFiles& data)
{
    SCOPED_TRACE("the rescue file / "s + nameOf(fault));
    CurrentFolder folder;
    putStartingFiles(folder, data);
    Harness h("5");
    std::string name;
    if (!setUp(fault, Command{"the rescue file", "", "", "", "fretly-rescue.frx"}, folder, h, name, data))
        return false;
    const FolderSnapshot before = snapshotOf(folder.path());

    std::ostringstream errors;
    EXPECT_EQ(Rescue::afterCutShortRun(h.editor(), errors), 1);
    EXPECT_EQ(errors.str(), "fretly: the tab could not be saved: no rescue file could be written in this folder\n");
    EXPECT_EQ(differences(before, snapshotOf(folder.path())), "");
    return true;
}

// Runs every cell; the number of those whose fault could not be had.
int runTable(const DataFiles& data)
{
    int notRun = 0;
    for (const Fault fault : {Fault::ReadOnlyFolder, Fault::FullAtWrite, Fault::FullAtFlush, Fault::FolderFlushFails})
        if (!runRescueCell(fault, data))
            ++notRun;
    for (const Row& row : table())
        for (const Expected& cell : row.cells)
            if (!runCell(row.command, cell, data))
                ++notRun;
    return notRun;
}

TEST(FileFaults, EveryCommandAgainstEveryFault)
{
    const DataFiles data;
    const int notRun = runTable(data);
    if (notRun != 0)
        std::cout << "[          ] " << notRun << " read-only cells left to the unprivileged run: this user "
                  << "writes where the permissions forbid it\n";
}

// Root writes into a read-only folder, so the table runs once more as a
// user who cannot.
TEST(FileFaults, EveryCommandAgainstEveryFaultAsAnUnprivilegedUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "already unprivileged: the table above ran every cell";
    const DataFiles data;
    const Unprivileged::Outcome outcome =
        Unprivileged::run([&] { EXPECT_EQ(runTable(data), 0) << "the read-only folder still took files"; });
    if (outcome.kind == Unprivileged::Outcome::Kind::NotPossible)
        GTEST_SKIP() << "no unprivileged run: " << outcome.detail;
    EXPECT_EQ(outcome.kind, Unprivileged::Outcome::Kind::Passed) << outcome.detail;
}

// The chord library's new file has a hidden name of its own: a link left
// under the name an older Fretly used, chrdbs.new, is never written
// through, nor touched.
TEST(FileFaults, ALinkUnderTheNameOfTheLibrarysNewFileIsNotWrittenThrough)
{
    const DataFiles data;
    CurrentFolder folder;
    putStartingFiles(folder, data);
    folder.write("notes.txt", "precious");
    fs::create_symlink("notes.txt", folder.path() / "chrdbs.new");
    const std::string library = data.files.at("chrdbs.dat").whole;

    Harness h("C<wait>d<wait>y");
    EXPECT_EQ(folder.read("notes.txt"), "precious");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder.path() / "chrdbs.dat")));
    EXPECT_EQ(folder.read("chrdbs.dat"), "92," + library.substr(library.find('\n') + 1));
    EXPECT_EQ(folder.read("chrdbs.old"), library);
    EXPECT_TRUE(fs::is_symlink(folder.path() / "chrdbs.new"));
}

// The records of a library's text, counted by its lines.
std::size_t recordsIn(const std::string& library)
{
    return static_cast<std::size_t>(std::count(library.begin(), library.end(), '\n'));
}

// A folder that cannot be flushed once the new file has taken its name: the
// file is there with its new content, so the command is done (Save counts
// the tab saved, the chord is in the library once) and row 23 says so, with
// the disk's silence. A retry would add the chord a second time.
TEST(FileFaults, AFolderNotFlushedAfterTheRenameLeavesTheCommandDoneAndSaysSo)
{
    const DataFiles data;
    const std::size_t chords = recordsIn(data.files.at("chrdbs.dat").whole);
    struct Case {
        const char* name;
        std::string keys;
        std::string said;
        std::function<void(const CurrentFolder&, Harness&)> done;
    };
    const Case cases[] = {
        {"Save to a new file", "s<wait>newsong<Enter>", "Saved newsong.frx; the disk did not confirm it",
         [](const CurrentFolder& folder, Harness& h) {
             EXPECT_EQ(folder.read("newsong.frx"), WorkFileFormat::write(h.editor().document, h.state()));
             EXPECT_EQ(h.text(19, 59, 11), "newsong.frx") << "the Current File box";
             EXPECT_FALSE(h.editor().undo.unsaved());
         }},
        {"Save replacing a file", "s<wait>song<Enter><wait>y", "Saved song.frx; the disk did not confirm it",
         [](const CurrentFolder& folder, Harness& h) {
             EXPECT_EQ(folder.read("song.frx"), WorkFileFormat::write(h.editor().document, h.state()));
             EXPECT_FALSE(h.editor().undo.unsaved());
         }},
        {"ASCII output to a new file", "o<wait>newsong<Enter>Title<Enter>Artist<Enter>",
         "Wrote newsong.tab (staff 1); the disk did not confirm it",
         [](const CurrentFolder& folder, Harness&) {
             EXPECT_TRUE(folder.read("newsong.tab").value_or("").starts_with("Title\r\nArtist\r\n"));
         }},
        {"ASCII output overwriting", "o<wait>song<Enter><wait>oTitle<Enter>Artist<Enter>",
         "Wrote song.tab (staff 1); the disk did not confirm it",
         [](const CurrentFolder& folder, Harness&) {
             EXPECT_TRUE(folder.read("song.tab").value_or("").starts_with("Title\r\nArtist\r\n"));
         }},
        {"MIDI output", "o<wait>riff.mid<Enter>", "Wrote riff.mid (every staff); the disk did not confirm it",
         [](const CurrentFolder& folder, Harness&) {
             EXPECT_TRUE(folder.read("riff.mid").value_or("").starts_with("MThd"));
         }},
        {"adding a chord", addChord, "Chord Am stored; the disk did not confirm it",
         [&](const CurrentFolder& folder, Harness&) {
             const std::string library = folder.read("chrdbs.dat").value_or("");
             EXPECT_EQ(recordsIn(library), chords + 1);
             EXPECT_TRUE(library.ends_with("\"Am\",\"  0 2 2 1 0 \"\r\n")) << library.substr(library.size() - 40);
             EXPECT_EQ(folder.read("chrdbs.old"), data.files.at("chrdbs.dat").whole);
         }},
        {"removing a chord", removeChord, "Chord C removed; the disk did not confirm it",
         [&](const CurrentFolder& folder, Harness&) {
             EXPECT_EQ(recordsIn(folder.read("chrdbs.dat").value_or("")), chords - 1);
             EXPECT_EQ(folder.read("chrdbs.old"), data.files.at("chrdbs.dat").whole);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurrentFolder folder;
        putStartingFiles(folder, data);
        Harness h("");
        placeChordColumn(h);
        h.files().failAt(FileStep::SyncFolder);
        h.run(c.keys);
        EXPECT_EQ(h.text(23, 1, static_cast<int>(c.said.size())), c.said);
        EXPECT_FALSE(everOnPromptRow(h, diskError));
        c.done(folder, h);
        // The message goes with the next key, and nothing is done again.
        h.run("<Esc><wait><Esc>");
        EXPECT_EQ(h.text(23, 1, 62), std::string(62, ' '));
        c.done(folder, h);
    }
}

// Sets or clears a file's immutable flag; false where the file system or
// the user cannot.
bool setImmutable(const fs::path& file, bool immutable)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

// An immutable chrdbs.old, which no one may replace, not even root: the
// previous library cannot be kept, so the change is not made.
TEST(FileFaults, AnImmutableKeptLibraryStopsTheChange)
{
    const DataFiles data;
    CurrentFolder folder;
    putStartingFiles(folder, data);
    const fs::path kept = folder.path() / "chrdbs.old";
    if (!setImmutable(kept, true))
        GTEST_SKIP() << "no immutable files here (root on a file system that has them)";
    const FolderSnapshot before = snapshotOf(folder.path());
    for (const std::string& keys : {addChord, removeChord}) {
        SCOPED_TRACE(keys);
        Harness h("");
        placeChordColumn(h);
        expectFailureReport(h, keys, diskError);
        EXPECT_EQ(differences(before, snapshotOf(folder.path())), "");
    }
    EXPECT_TRUE(setImmutable(kept, false)) << "so that the folder can go";
}

}  // namespace
