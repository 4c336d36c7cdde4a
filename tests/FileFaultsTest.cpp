// Every file command against every fault of the folder, the disk or a data
// file, as one table. Each cell runs the whole editor on the real file layer
// in a fresh working folder: the command fails with the report on the
// prompt row, a key typed afterwards is acted on, and the folder is byte for
// byte as it was, nothing gone and nothing left behind.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <vector>

#include "app/CommandLine.h"
#include "app/Launch.h"
#include "files/Rescue.h"
#include "platform/PosixFileSystem.h"
#include "support/CurrentFolder.h"
#include "support/FailureReports.h"
#include "support/Fixtures.h"
#include "support/FolderSnapshot.h"
#include "support/Unprivileged.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

constexpr std::string_view diskError = "*Disk Error*";
constexpr std::string_view notFound = "*File Not Found*";
constexpr std::string_view badFormat = "*Bad File Format*";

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

// The data files of the working folder: as they are, damaged and with a
// huge count. Read once before any cell runs, also where a cell's user could
// not read the shipped files.
struct DataFile {
    std::string whole;
    std::string damaged;
    std::string hugeCount;
};

std::string replaced(std::string text, std::string_view what, std::string_view by)
{
    const std::size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return text.replace(at, what.size(), by);
}

// The count of a data file is its first item.
std::string withHugeCount(const std::string& text)
{
    return "2000000000" + text.substr(text.find_first_not_of("0123456789"));
}

const std::string workFile = "FRETLY WORK FILE\r\nversion 1\r\ntop-staff 0\r\ncell 0 0 1 \"9\"\r\nend\r\n";
const std::string binary("\x7f" "ELF\x02\x01\x01\0\0\0\xff\xfe,\"\x01\x02\r\n", 18);

struct DataFiles {
    DataFiles()
    {
        const std::string library = shippedDataFile("chrdbs.dat");
        const std::string chart = shippedDataFile("chdcht.dat");
        files["chrdbs.dat"] = {library, replaced(library, R"("C",")", R"("C" ")"), withHugeCount(library)};
        files["chdcht.dat"] = {chart, replaced(chart, "1,5,8,0,0,0,", "1,five,8,0,0,0,"), withHugeCount(chart)};
        files["song.frx"] = {workFile, replaced(workFile, "\"9\"", "9"),
                             replaced(workFile, "cell 0 0 1", "cell 2000000000 0 1")};
    }

    std::string spoiled(const std::string& name, Fault fault) const
    {
        const DataFile& file = files.at(name);
        switch (fault) {
        case Fault::Damaged: return file.damaged;
        case Fault::Truncated: return file.whole.substr(0, file.whole.size() / 2);
        case Fault::Binary: return binary;
        default: return file.hugeCount;  // Fault::HugeCount
        }
    }

    std::map<std::string, DataFile> files;
};

// A file command as the user types it, "%" where the file name goes.
struct Command {
    const char* name;
    std::string keys;
    std::string usualName = "";  // typed where the fault names no file
    std::string file = "";       // the file it reads or adds to, which the data faults spoil
    std::string newFile = "";    // what a folder takes the place of where no name is typed
    std::string keptFile = "";
};

const std::string addChord = "C<wait><Up><wait><Enter><wait>y<wait>Am<Enter>";
const std::string removeChord = "C<wait>d<wait>y";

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
        {{"ASCII output appended", "o<wait>song<Enter>a", "", "song.tab"},
         {{FullAtWrite, diskError}, {FullAtFlush, diskError}}},
        {{"ASCII output overwriting", "o<wait>song<Enter>oTitle<Enter>Artist<Enter>"},
         {{ReadOnlyFolder, diskError, "Enter Song Title"}, {FullAtWrite, diskError}, {FullAtFlush, diskError},
          {RenameFails, diskError}}},
        {{"Save to a new file", "s<wait>%<Enter>", "newsong"},
         {{MissingFolder, diskError}, {ReadOnlyFolder, diskError}, {FullAtWrite, diskError}, {FullAtFlush, diskError},
          {RenameFails, diskError}, {FolderAsName, diskError}, {DeviceAsName, diskError}, {LinkLoop, diskError}}},
        {{"Save replacing a file", "s<wait>song<Enter>y"},
         {{ReadOnlyFolder, diskError, "Replace it?"}, {FullAtWrite, diskError}, {FullAtFlush, diskError},
          {RenameFails, diskError}}},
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

// What every cell starts with: the shipped data files, a tab file and a work
// file to be replaced or appended to, and a folder under each kind's name.
void putStartingFiles(const CurrentFolder& folder, const DataFiles& data)
{
    folder.write("chrdbs.dat", data.files.at("chrdbs.dat").whole);
    folder.write("chdcht.dat", data.files.at("chdcht.dat").whole);
    folder.write("chrdbs.old", "1,\"Old\",\"0 2 2 1 0 0 \"\r\n");  // from an earlier change
    folder.write("song.frx", workFile);
    folder.write("song.tab", "Old Song\r\nOld Artist\r\n\r\n\r\nE +--3--+\r\n");
    fs::create_directory(folder.path() / "folder.tab");
    fs::create_directory(folder.path() / "folder.frx");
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

constexpr fs::perms readOnly =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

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
    case Fault::HugeCount: folder.write(command.file, data.spoiled(command.file, fault)); break;
    }
    return true;
}

// A column of A minor at the cursor, for the chord tools.
void placeChordColumn(Harness& h)
{
    place(h, {.row = 1, .column = 10,
              .cells = {{Tab::cellIndex(0, 0, 5), "0"}, {Tab::cellIndex(0, 1, 5), "1"}, {Tab::cellIndex(0, 2, 5), "2"},
                        {Tab::cellIndex(0, 3, 5), "2"}, {Tab::cellIndex(0, 4, 5), "0"}}});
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
    if (!expected.neverAsked.empty())
        EXPECT_FALSE(everOnPromptRow(h, expected.neverAsked)) << "asked before the failure: " << expected.neverAsked;
    EXPECT_TRUE(arrowsMoveTheCursor(h.editor()));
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

// What a command does to names that are no plain file of their own: links,
// hard links, read-only files, a library others share. Each row names what
// must change in the folder, and nothing else may.
struct SharedRow {
    const char* name;
    std::function<void(const fs::path& folder)> prepare;
    std::string keys;
    std::string question;     // shown on the prompt row on the way
    std::string changed;      // the folder's differences afterwards
    std::function<void(const fs::path& folder)> check = {};
};

void expectNoFailureReport(const Harness& h)
{
    for (const std::string_view message : {diskError, notFound, badFormat})
        EXPECT_FALSE(everOnPromptRow(h, message)) << message;
}

void makeLink(const fs::path& folder, const std::string& name, const std::string& target)
{
    fs::remove(folder / name);
    fs::create_symlink(target, folder / name);
}

void moveInto(const fs::path& folder, const std::string& name, const std::string& to)
{
    fs::create_directories((folder / to).parent_path());
    fs::rename(folder / name, folder / to);
}

struct stat statusOf(const fs::path& file)
{
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
    return status;
}

void expectLinked(const fs::path& one, const fs::path& other)
{
    EXPECT_EQ(statusOf(one).st_ino, statusOf(other).st_ino) << "still one file under both names";
    EXPECT_EQ(statusOf(one).st_nlink, 2u);
}

void expectMode(const fs::path& file, mode_t mode)
{
    EXPECT_EQ(statusOf(file).st_mode & 07777, mode) << file;
}

std::vector<SharedRow> sharedRows(const DataFiles& data)
{
    // A wait before each answer, so that the question is seen.
    const std::string saveSong = "s<wait>song<Enter><wait>";
    const std::string overwriteSong = "o<wait>song<Enter><wait>oTitle<Enter>Artist<Enter>";
    const std::string library = data.files.at("chrdbs.dat").whole;
    return {
        {"Save through a link to another folder",
         [](const fs::path& f) { moveInto(f, "song.frx", "sub/real.frx"); makeLink(f, "song.frx", "sub/real.frx"); },
         saveSong + "y", "Replace it? (y/n)", "changed: sub/real.frx\n"},
        {"Save through a chain of links, one relative to its own folder",
         [](const fs::path& f) {
             moveInto(f, "song.frx", "sub/real.frx");
             makeLink(f, "sub/link.frx", "real.frx");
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
             fs::permissions(f / "song.frx", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
             if (::geteuid() == 0)
                 EXPECT_EQ(::chown((f / "song.frx").c_str(), Unprivileged::id, Unprivileged::id), 0);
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

TEST(FileFaults, LinksHardLinksAndReadOnlyFilesKeepWhatTheUserHad)
{
    const DataFiles data;
    ASSERT_EQ(data.files.at("chrdbs.dat").whole.substr(0, 3), "93,");
    for (const SharedRow& row : sharedRows(data)) {
        SCOPED_TRACE(row.name);
        CurrentFolder folder;
        putStartingFiles(folder, data);
        row.prepare(folder.path());
        Harness h("");
        placeChordColumn(h);
        const FolderSnapshot before = snapshotOf(folder.path());

        h.run(row.keys + "<wait>");
        EXPECT_TRUE(everOnPromptRow(h, row.question)) << row.question;
        expectNoFailureReport(h);
        EXPECT_EQ(differences(before, snapshotOf(folder.path())), row.changed);
        if (row.check)
            row.check(folder.path());
    }
}

// --export writes its tab where OUT leads, and never in place of its input.
struct ExportRow {
    const char* name;
    std::function<void(const fs::path& folder)> prepare;
    std::string output;
    int status;
    std::string problem;  // on standard error
    std::string changed;  // the folder's differences afterwards
};

TEST(FileFaults, ExportNeverReplacesItsInputAPipeADeviceOrALink)
{
    const std::string sameFile = "is the file to export; nothing was written";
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
         "full.tab", 1, "fretly: full.tab: cannot be written\n", ""},
        {"OUT is a folder", {}, "folder.tab", 1, "fretly: folder.tab: cannot be written\n", ""},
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
        PosixFileSystem files;
        std::ostringstream out;
        std::ostringstream err;

        const int status = Launch::run(CommandLine::parse({"--export", "song", row.output}), files, out, err,
                                       [](const std::optional<StartFile>&) { return 0; });
        EXPECT_EQ(status, row.status);
        EXPECT_EQ(err.str(), row.problem);
        EXPECT_EQ(differences(before, snapshotOf(folder.path())), row.changed);
        EXPECT_EQ(out.str().empty(), row.output != "-");
    }
}

// A named pipe is written into by every command that writes a tab; it
// stays a pipe. The reader is there first, as `cat` on the other end would be.
TEST(FileFaults, APipeIsWrittenIntoNeverReplaced)
{
    const DataFiles data;
    const std::vector<std::pair<std::string, std::string>> commands = {
        {"Save", "s<wait>pipe.frx<Enter>"},
        {"ASCII output", "o<wait>pipe.tab<Enter>Title<Enter>Artist<Enter>"},
        {"--export", ""},
    };
    for (const auto& [command, keys] : commands) {
        SCOPED_TRACE(command);
        CurrentFolder folder;
        putStartingFiles(folder, data);
        const fs::path pipe = folder.path() / (keys.empty() ? "pipe.tab" : keys.substr(7, 8));
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
        const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        const FolderSnapshot before = snapshotOf(folder.path());

        if (keys.empty()) {
            PosixFileSystem files;
            std::ostringstream out;
            std::ostringstream err;
            EXPECT_EQ(Launch::run(CommandLine::parse({"--export", "song", "pipe.tab"}), files, out, err,
                                  [](const std::optional<StartFile>&) { return 0; }),
                      0);
        } else {
            Harness h(keys + "<wait>");
            EXPECT_FALSE(everOnPromptRow(h, "Replace it?")) << "no question for a pipe";
            expectNoFailureReport(h);
        }
        std::string got(1 << 16, '\0');
        const ssize_t length = ::read(reader, got.data(), got.size());
        ::close(reader);
        EXPECT_GT(length, 0) << "the reader got the tab";
        EXPECT_EQ(differences(before, snapshotOf(folder.path())), "");
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(pipe)));
    }
}

// Two editors in one folder change one library: the second makes its whole
// change while the first has the Chord Maker open, its names listed. The
// first's change then reads the library again under the lock, so neither
// chord is lost, and its removal takes the chord it showed, not whatever
// stands in that slot now.
TEST(FileFaults, TwoEditorsOnOneLibraryLoseNoChange)
{
    const DataFiles data;
    const std::string library = data.files.at("chrdbs.dat").whole;
    const std::string records = library.substr(library.find(',') + 1);
    const std::string firstRecord = records.substr(0, records.find('\n') + 1);
    const std::string amMinor = "\"Am\",\"  0 2 2 1 0 \"\r\n";
    const std::string bMinor = "\"Bm\",\"  0 2 2 1 0 \"\r\n";
    struct Case {
        const char* name;
        std::string first;
        std::string second;
        std::string library;  // afterwards
    };
    const Case cases[] = {
        {"both add", addChord, "C<wait><Up><wait><Enter><wait>y<wait>Bm<Enter>", "95," + records + bMinor + amMinor},
        {"both remove the first chord", removeChord, removeChord, "92," + records.substr(firstRecord.size())},
        {"one adds, one removes", removeChord, addChord, "93," + records.substr(firstRecord.size()) + amMinor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurrentFolder folder;
        putStartingFiles(folder, data);
        Harness second("");
        placeChordColumn(second);
        Harness first("");
        placeChordColumn(first);
        bool interleaved = false;
        first.terminal().sendShownTo([&](const TextScreen& screen) {
            if (interleaved || screen.rowText(1).find("Chord Maker") == std::string::npos)
                return;
            interleaved = true;
            second.run(c.second + "<wait>");
        });
        first.run(c.first + "<wait>");
        EXPECT_TRUE(interleaved);
        EXPECT_EQ(folder.read("chrdbs.dat"), c.library);
        EXPECT_EQ(listingOf(folder.path()), "chdcht.dat\nchrdbs.dat\nchrdbs.old\nfolder.frx\nfolder.tab\nsong.frx\nsong.tab\n");
    }
}

// Another program holding the library's lock for longer than the editor
// waits: the change is not made, and it is a disk error.
TEST(FileFaults, ALibraryLockedElsewhereIsADiskErrorAndChangesNothing)
{
    const DataFiles data;
    CurrentFolder folder;
    putStartingFiles(folder, data);
    const int held = ::open((folder.path() / "chrdbs.dat").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const FolderSnapshot before = snapshotOf(folder.path());
    Harness h("");
    placeChordColumn(h);
    h.files().lockPatience = std::chrono::milliseconds(0);

    expectFailureReport(h, addChord, diskError);
    EXPECT_EQ(differences(before, snapshotOf(folder.path())), "");
    ::close(held);
}

// A new name is on the disk only once its folder is flushed: a folder that
// cannot be flushed fails the command, which says so. The new file stands
// (only the rescue file, which is new, goes again: see the table).
TEST(FileFaults, AFolderThatCannotBeFlushedIsADiskError)
{
    const DataFiles data;
    const std::pair<const char*, std::string> commands[] = {
        {"ASCII output to a new file", "o<wait>newsong<Enter>Title<Enter>Artist<Enter>"},
        {"ASCII output overwriting", "o<wait>song<Enter>oTitle<Enter>Artist<Enter>"},
        {"Save to a new file", "s<wait>newsong<Enter>"},
        {"Save replacing a file", "s<wait>song<Enter>y"},
        {"adding a chord", addChord},
        {"removing a chord", removeChord},
    };
    for (const auto& [name, keys] : commands) {
        SCOPED_TRACE(name);
        CurrentFolder folder;
        putStartingFiles(folder, data);
        Harness h("");
        placeChordColumn(h);
        h.files().failAt(FileStep::SyncFolder);
        expectFailureReport(h, keys, diskError);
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
