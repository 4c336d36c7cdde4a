// A plain-text tab named on the command line is read as Load reads it: the
// editor starts with its staves, and an export writes them in the program's
// own form.
#include <sstream>

#include <gtest/gtest.h>

#include "app/Launch.h"
#include "platform/PosixSystem.h"
#include "support/TabFixtures.h"
#include "support/WorkingFolder.h"

namespace {

class AsciiTabLaunch : public ::testing::Test {
protected:
    WorkingFolder folder{""};
    PosixSystem system;
    std::ostringstream out;
    std::ostringstream err;
    std::optional<StartFile> startedWith;

    int launch(const std::vector<std::string>& words)
    {
        return Launch::run(CommandLine::parse(words), system.files, system.library, system.environment, out, err,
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
    EXPECT_EQ(startedWith->content.cells, AsciiTabReader::read(text)->cells);
    EXPECT_FALSE(startedWith->content.topStaff);
    EXPECT_FALSE(startedWith->content.cursor);
}

}  // namespace
