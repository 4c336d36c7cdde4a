// What loaded libraries print while their output is captured goes to the
// log, never to the screen (standard error), and nothing but a regular file
// of the user's own at the log's name is ever written.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>

#include "platform/PosixSystem.h"
#include "support/TempFolder.h"
#include "support/WorkingFolder.h"

namespace {

namespace fs = std::filesystem;

void print(std::string_view text)
{
    ASSERT_EQ(::write(STDERR_FILENO, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

ino_t standardError()
{
    struct stat status {};
    ::fstat(STDERR_FILENO, &status);
    return status.st_ino;
}

TEST(LibraryOutput, GoesToTheLogWhileCapturedAndBackToTheScreenAfter)
{
    TempFolder temp;
    const fs::path log = temp.path() / "state" / "fretly" / "sound.log";
    PosixSystem system(log.string());
    const ino_t screen = standardError();
    {
        const auto outer = system.library.captureOutput();
        {
            const auto inner = system.library.captureOutput();
            print("one\n");
        }
        print("two\n");  // the outer capture still holds
    }
    EXPECT_EQ(standardError(), screen);
    EXPECT_EQ(fileBytes(log), "one\ntwo\n");
    EXPECT_EQ(fs::status(log).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(log.parent_path()).permissions(), fs::perms::owner_all);
    {
        const auto again = system.library.captureOutput();
        print("three\n");
    }
    EXPECT_EQ(fileBytes(log), "one\ntwo\nthree\n") << "appended";
}

TEST(LibraryOutput, OnlyARegularFileOfOurOwnTakesIt)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path& log, const fs::path& other)> plant;
        std::string logAfter;    // "" where the log is no file of ours
        std::string otherAfter;  // the file a link leads to
    };
    const Case cases[] = {
        {"a link", [](const fs::path& log, const fs::path& other) { fs::create_symlink(other, log); }, "", "kept"},
        {"a named pipe", [](const fs::path& log, const fs::path&) { ::mkfifo(log.c_str(), 0600); }, "", "kept"},
        {"a log grown past a megabyte",
         [](const fs::path& log, const fs::path&) { putFile(log, std::string(1024 * 1024 + 1, 'o')); }, "printed",
         "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const fs::path log = temp.path() / "sound.log";
        const fs::path other = temp.path() / "other";
        putFile(other, "kept");
        c.plant(log, other);
        PosixSystem system(log.string());
        const ino_t screen = standardError();
        {
            const auto capture = system.library.captureOutput();
            print("printed");
        }
        EXPECT_EQ(standardError(), screen);
        EXPECT_EQ(fileBytes(other), c.otherAfter);
        if (!c.logAfter.empty())
            EXPECT_EQ(fileBytes(log), c.logAfter);
        else
            EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(log)));
    }
}

}  // namespace
