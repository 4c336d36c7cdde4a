// Where the data files are read from: the current folder's own file first,
// the installed one only in its place, never one that is not there.
#include <gtest/gtest.h>

#include "files/DataFiles.h"
#include "platform/PosixFileSystem.h"
#include "support/TempFolder.h"
#include "support/WorkingFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(DataFiles, TheCurrentFoldersFileComesFirstTheInstalledOneFillsIn)
{
    const WorkingFolder folder{""};
    const TempFolder installed;
    putFile(installed.path() / "chdcht.dat", "installed");
    putFile("chrdbs.dat", "local");
    putFile(installed.path() / "chrdbs.dat", "installed");
    fs::create_directory("folder.dat");
    putFile(installed.path() / "folder.dat", "installed");
    fs::create_directory(installed.path() / "notafile.dat");
    fs::create_symlink("nowhere.dat", "link.dat");
    putFile(installed.path() / "link.dat", "installed");
    PosixFileSystem files;

    const std::string shipped = installed.path().string();
    const struct {
        const char* name;
        std::optional<std::string> installed;
        std::string read;
    } cases[] = {
        {"chdcht.dat", shipped, shipped + "/chdcht.dat"},
        {"chrdbs.dat", shipped, "chrdbs.dat"},
        {"folder.dat", shipped, "folder.dat"},      // here, if unreadable: its failure is reported
        {"link.dat", shipped, "link.dat"},          // a link to nothing here is here all the same
        {"missing.dat", shipped, "missing.dat"},    // nowhere: the usual report
        {"notafile.dat", shipped, "notafile.dat"},  // no file there either
        {"chdcht.dat", std::nullopt, "chdcht.dat"},          // not installed: as before
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DataFiles::pathOf(files, c.name, c.installed), c.read);
    }
}

TEST(DataFiles, ARunFromTheBuildFolderHasNoInstalledFolder)
{
    PosixFileSystem files;
    EXPECT_EQ(DataFiles::installedFolder(files), std::nullopt);
    const WorkingFolder folder{""};
    EXPECT_EQ(DataFiles::pathOf(files, "chdcht.dat"), "chdcht.dat");
}

}  // namespace
