// Where the data files are read from: the current folder's own file first,
// the installed one only in its place, never one that is not there.
#include <gtest/gtest.h>

#include "files/DataFiles.h"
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

    const struct {
        const char* name;
        std::optional<fs::path> installed;
        fs::path read;
    } cases[] = {
        {"chdcht.dat", installed.path(), installed.path() / "chdcht.dat"},
        {"chrdbs.dat", installed.path(), "chrdbs.dat"},
        {"folder.dat", installed.path(), "folder.dat"},      // here, if unreadable: its failure is reported
        {"missing.dat", installed.path(), "missing.dat"},    // nowhere: the usual report
        {"notafile.dat", installed.path(), "notafile.dat"},  // no file there either
        {"chdcht.dat", std::nullopt, "chdcht.dat"},          // not installed: as before
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DataFiles::pathOf(c.name, c.installed), c.read);
    }
}

TEST(DataFiles, ARunFromTheBuildFolderHasNoInstalledFolder)
{
    EXPECT_EQ(DataFiles::installedFolder(), std::nullopt);
    const WorkingFolder folder{""};
    EXPECT_EQ(DataFiles::pathOf("chdcht.dat"), "chdcht.dat");
}

}  // namespace
