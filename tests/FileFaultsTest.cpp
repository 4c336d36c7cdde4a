// Every file command against every fault of the folder, the disk or a data
// file, as one table. Each cell runs the whole editor on the real file layer
// in a fresh working folder: the command fails with the report on the
// prompt row, a key typed afterwards is acted on, and the folder is byte for
// byte as it was, nothing gone and nothing left behind.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <sstream>
#include <vector>

#include "files/Rescue.h"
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
    ReadOnlyFile,    // the file to add to is chmod 0444
    FullAtWrite,     // the disk is full as the new file is written
    FullAtFlush,     // ... or as it is flushed
    FullAtKeep,      // ... or as the previous chord library is copied, where there are no hard links
    RenameFails,     // the new file cannot be renamed over the old
    FolderAsName,    // the file to write or read is a folder
    FolderAsKept,    // the name the previous chord library is kept under is a folder
    DeviceAsName,    // the file to write or read is a link to /dev/full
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
    case Fault::ReadOnlyFile: return "read-only file";
    case Fault::FullAtWrite: return "full disk at write";
    case Fault::FullAtFlush: return "full disk at flush";
    case Fault::FullAtKeep: return "full disk keeping the old library";
    case Fault::RenameFails: return "rename fails";
    case Fault::FolderAsName: return "a folder as the name";
    case Fault::FolderAsKept: return "a folder as the kept name";
    case Fault::DeviceAsName: return "a link to /dev/full as the name";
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

struct Expected {
    Fault fault;
    std::string_view message;
};

struct Row {
    Command command;
    std::vector<Expected> cells;
};

// The table. Combinations that make no sense are left out: a name typed
// (missing folder, folder, device) where none is typed (the chord tools), a
// full disk, a failing rename or a read-only folder where nothing is written
// (Load, the Chord Solver), the data faults where no data file is read (the
// ASCII output, Save), and for append and overwrite, which act on a file
// that is there, a missing folder or a folder or device as the name (then
// it is no file that is there). Appending to a file of a read-only folder is
// allowed and succeeds; a read-only file is replaced by overwrite and Save
// after their question, as a new file renamed over it, so only append can
// meet it. [Add] and "d" are reached only once the Chord Maker has read the
// library, so a spoiled library is met as the Chord Maker opens; and no
// hard link fails where a library is kept but it is copied.
std::vector<Row> table()
{
    using enum Fault;
    return {
        {{"ASCII output to a new file", "o<wait>%<Enter>Title<Enter>Artist<Enter>", "newsong"},
         {{MissingFolder, diskError}, {ReadOnlyFolder, diskError}, {FullAtWrite, diskError}, {FullAtFlush, diskError},
          {RenameFails, diskError}, {FolderAsName, diskError}, {DeviceAsName, diskError}}},
        {{"ASCII output appended", "o<wait>song<Enter>a", "", "song.tab"},
         {{ReadOnlyFile, diskError}, {FullAtWrite, diskError}, {FullAtFlush, diskError}}},
        {{"ASCII output overwriting", "o<wait>song<Enter>oTitle<Enter>Artist<Enter>"},
         {{ReadOnlyFolder, diskError}, {FullAtWrite, diskError}, {FullAtFlush, diskError}, {RenameFails, diskError}}},
        {{"Save to a new file", "s<wait>%<Enter>", "newsong"},
         {{MissingFolder, diskError}, {ReadOnlyFolder, diskError}, {FullAtWrite, diskError}, {FullAtFlush, diskError},
          {RenameFails, diskError}, {FolderAsName, diskError}, {DeviceAsName, diskError}}},
        {{"Save replacing a file", "s<wait>song<Enter>y"},
         {{ReadOnlyFolder, diskError}, {FullAtWrite, diskError}, {FullAtFlush, diskError}, {RenameFails, diskError}}},
        {{"Load", "l<wait>%<Enter>", "song", "song.frx"},
         {{MissingFolder, notFound}, {FolderAsName, badFormat}, {DeviceAsName, badFormat}, {MissingFile, notFound},
          {Damaged, badFormat}, {Truncated, badFormat}, {Binary, badFormat}, {HugeCount, badFormat},
          {Oversized, badFormat}}},
        {{"the Chord Maker opening", "C", "", "chrdbs.dat", "chrdbs.dat"},
         {{FolderAsName, notFound}, {DeviceAsName, notFound}, {MissingFile, notFound}, {Damaged, notFound},
          {Truncated, notFound}, {Binary, notFound}, {HugeCount, notFound}, {Oversized, notFound}}},
        {{"adding a chord", "C<wait><Up><wait><Enter><wait>y<wait>Am<Enter>", "", "", "chrdbs.new", "chrdbs.old"},
         {{ReadOnlyFolder, notFound}, {FullAtWrite, notFound}, {FullAtFlush, notFound}, {FullAtKeep, notFound},
          {RenameFails, notFound}, {FolderAsName, notFound}, {FolderAsKept, notFound}}},
        {{"removing a chord", "C<wait>d<wait>y", "", "", "chrdbs.new", "chrdbs.old"},
         {{ReadOnlyFolder, notFound}, {FullAtWrite, notFound}, {FullAtFlush, notFound}, {FullAtKeep, notFound},
          {RenameFails, notFound}, {FolderAsName, notFound}, {FolderAsKept, notFound}}},
        {{"the Chord Solver reading the chart", "Sy", "", "chdcht.dat", "chdcht.dat"},
         {{FolderAsName, notFound}, {DeviceAsName, notFound}, {MissingFile, notFound}, {Damaged, notFound},
          {Truncated, notFound}, {Binary, notFound}, {HugeCount, notFound}, {Oversized, notFound}}},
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

// Whether the file can still be written to: root can always.
bool writableFile(const fs::path& file)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND);
    if (fd < 0)
        return false;
    ::close(fd);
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
    case Fault::ReadOnlyFile:
        fs::permissions(folder.path() / command.file, readOnly);
        return !writableFile(folder.path() / command.file);
    case Fault::FullAtWrite: h.editor().files.failAt(FileStep::Write); break;
    case Fault::FullAtFlush: h.editor().files.failAt(FileStep::Flush); break;
    case Fault::FullAtKeep:
        h.editor().files.failAt(FileStep::Link);
        h.editor().files.failAt(FileStep::Write, 2);
        break;
    case Fault::RenameFails: h.editor().files.failAt(FileStep::Rename); break;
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
    case Fault::MissingFile: fs::remove(folder.path() / command.file); break;
    case Fault::Oversized: fs::resize_file(folder.path() / command.file, FileSystem::defaultReadLimit + 1); break;
    case Fault::Damaged:
    case Fault::Truncated:
    case Fault::Binary:
    case Fault::HugeCount: folder.write(command.file, data.spoiled(command.file, fault)); break;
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
    // A column of A minor at the cursor, for the chord tools.
    place(h, {.row = 1, .column = 10,
              .cells = {{Tab::cellIndex(0, 0, 5), "0"}, {Tab::cellIndex(0, 1, 5), "1"}, {Tab::cellIndex(0, 2, 5), "2"},
                        {Tab::cellIndex(0, 3, 5), "2"}, {Tab::cellIndex(0, 4, 5), "0"}}});
    std::string name = command.usualName;
    if (!setUp(expected.fault, command, folder, h, name, data))
        return false;
    const FolderSnapshot before = snapshotOf(folder.path());

    expectFailureReport(h, withName(command.keys, name), expected.message);
    EXPECT_EQ(differences(before, snapshotOf(folder.path())), "");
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
    for (const Fault fault : {Fault::ReadOnlyFolder, Fault::FullAtWrite, Fault::FullAtFlush})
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

// The chord library's new file has a fixed name, so whatever stands under
// it is put aside, never written through: a link there to another file
// leaves that file as it was.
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
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder.path() / "chrdbs.new")));
}

}  // namespace
