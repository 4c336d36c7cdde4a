// File faults that only a real process meets: a limit on the size of the
// files it may write, which the kernel enforces with SIGXFSZ, is a full disk
// like any other and is reported, not died of, in the editor and in an
// export from the command line.
#include <gtest/gtest.h>

#include "e2e/TerminalChecks.h"
#include "support/FolderSnapshot.h"
#include "support/WorkingFolder.h"

namespace {

using namespace TerminalChecks;

const std::string oldTab = "Old Song\r\nOld Artist\r\n";

// The program started by a shell that allows it to write no byte into a
// file, with these arguments.
std::vector<std::string> withNoFileSpace(const std::string& arguments = "")
{
    return {"/bin/sh", "-c", "ulimit -f 0 && exec \"$0\" " + arguments, FRETLY_BINARY};
}

TEST(FileFaultsInATerminal, AFileSizeLimitIsADiskErrorAndTheEditorGoesOn)
{
    PtySession session(withNoFileSpace(), [](const std::filesystem::path& folder) { putFile(folder / "song.tab", oldTab); });
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    const FolderSnapshot before = snapshotOf(session.folder());
    session.send("5");
    ASSERT_TRUE(shows(session, 1, 5, "5"));

    // Each command as typed: the keys for a prompt, then what comes next.
    using Step = std::pair<const char*, const char*>;
    const std::vector<std::vector<Step>> commands = {
        {{"o", "Enter Filename:?"}, {"song<Enter>", "File Exists!!"}, {"o", "Enter Song Title?"},
         {"Title<Enter>", "Enter Artist?"}, {"Artist<Enter>", "*Disk Error*"}},
        {{"o", "Enter Filename:?"}, {"new<Enter>", "Enter Song Title?"}, {"Title<Enter>", "Enter Artist?"},
         {"Artist<Enter>", "*Disk Error*"}},
        {{"s", "Enter Filename:?"}, {"work<Enter>", "*Disk Error*"}},
    };
    for (const std::vector<Step>& command : commands) {
        SCOPED_TRACE(command.front().first);
        for (const auto& [keys, next] : command) {
            session.send(keys);
            ASSERT_TRUE(session.waitForText(next, timeout)) << keys;
        }
        EXPECT_TRUE(shows(session, 23, 37, "*Disk Error*"));
        session.send("x");
        ASSERT_TRUE(shows(session, 23, 1, std::string(80, ' ')));
    }
    session.send("7");
    EXPECT_TRUE(shows(session, 1, 6, "7"));
    EXPECT_EQ(differences(before, snapshotOf(session.folder())), "");

    session.send("q");
    ASSERT_TRUE(session.waitForText("Lose all changes? (y/n)", timeout));
    session.send("y");
    EXPECT_EQ(session.waitForExit(timeout), (ExitStatus{0, 0}));
}

TEST(FileFaultsInATerminal, AnExportPastTheFileSizeLimitFailsAndLeavesNoFile)
{
    const std::string work = "FRETLY WORK FILE\r\nversion 1\r\ncell 0 0 1 \"9\"\r\nend\r\n";
    PtySession session(withNoFileSpace("--export in.frx out.tab"),
                       [&](const std::filesystem::path& folder) { putFile(folder / "in.frx", work); });
    EXPECT_EQ(session.waitForExit(timeout), (ExitStatus{1, 0}));
    EXPECT_TRUE(session.screen().contains("fretly: cannot write out.tab: File too large"));
    EXPECT_EQ(snapshotOf(session.folder()), (FolderSnapshot{{"in.frx", work}}));
}

}  // namespace
