// A plain-text tab named on the command line is read as Load reads it: the
// editor starts with its staves, and an export writes them in the program's
// own form; a tab for another number of strings is refused.
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "app/Launch.h"
#include "platform/PosixSystem.h"
#include "support/CollectedOutput.h"
#include "support/TabFixtures.h"
#include "support/WorkingFolder.h"

namespace {

class AsciiTabLaunch : public ::testing::Test {
protected:
    WorkingFolder folder{""};
    PosixSystem system;
    PosixFileSystem& files = system.files;
    std::string out;
    std::ostringstream err;
    std::optional<StartFile> startedWith;

    int launch(const std::vector<std::string>& words)
    {
        return Launch::run(CommandLine::parse(words), files, system.library, system.environment, collectedIn(out), err,
                           [this](const std::optional<StartFile>& file) {
            startedWith = file;
            return 0;
        });
    }
};

TEST_F(AsciiTabLaunch, ExportWritesThePostedTabInTheOwnForm)
{
    putFile("wide.txt", TabFixtures::bytes("posted-wide.txt"));
    EXPECT_EQ(launch({"--export", "wide.txt", "wide.tab", "--title", "Riff"}), Launch::success);
    EXPECT_EQ(fileBytes("wide.tab"), "Riff\r\n\r\n\r\n\r\n" + TabFixtures::bytes("posted-wide.expected"));
    EXPECT_EQ(err.str(), "");
}

TEST_F(AsciiTabLaunch, TheEditorStartsWithTheStavesOfTheTab)
{
    const std::string text = TabFixtures::bytes("posted-pipes.txt");
    putFile("riff.txt", text);
    EXPECT_EQ(launch({"riff.txt"}), 0);
    ASSERT_TRUE(startedWith);
    EXPECT_EQ(startedWith->name, "riff.txt");
    EXPECT_EQ(startedWith->content.cells, AsciiTabReader::read(text).tab->cells);
    EXPECT_FALSE(startedWith->content.topStaff);
    EXPECT_FALSE(startedWith->content.cursor);
}

// A tab for another number of strings is no file to export or edit: the
// command line says why and writes nothing.
TEST_F(AsciiTabLaunch, ATabForAnotherStringCountIsRefusedWithItsCount)
{
    for (const int strings : {4, 5, 7, 8}) {
        const std::string name = "strings-" + std::to_string(strings) + ".txt";
        SCOPED_TRACE(name);
        putFile(name, TabFixtures::bytes(name));
        const std::string message =
            "fretly: " + name + " has " + std::to_string(strings) + "-string staves; Fretly edits 6-string tabs\n";
        err.str("");
        EXPECT_EQ(launch({"--export", name, "out.tab"}), Launch::failed);
        EXPECT_EQ(err.str(), message);
        EXPECT_FALSE(std::filesystem::exists("out.tab"));
        err.str("");
        startedWith.reset();
        EXPECT_EQ(launch({name}), Launch::cannotStart);
        EXPECT_EQ(err.str(), message);
        EXPECT_FALSE(startedWith) << "the editor never started";
    }
}

}  // namespace
