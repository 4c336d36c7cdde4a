// The file commands as a user types them in a real terminal: a tab written
// out through every prompt, and work saved, erased and loaded again.
#include <algorithm>

#include <gtest/gtest.h>

#include "e2e/TerminalChecks.h"
#include "support/WorkingFolder.h"

namespace {

using namespace TerminalChecks;

class FilesInATerminal : public ::testing::Test {
protected:
    PtySession session{{FRETLY_BINARY}};

    // Waits until the screen shows the text (UTF-8) at the place.
    bool shows(int row, int column, const std::string& text)
    {
        const auto cells = static_cast<int>(
            std::count_if(text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
        return session.waitUntil([&](const VirtualScreen& s) { return s.text(row, column, cells) == text; }, timeout);
    }

    // The prompt row is blank again once a command has ended.
    bool commandDone() { return shows(23, 1, std::string(62, ' ')); }

    // Starts a file command and answers its file-name prompt.
    void fileCommand(std::string_view key, std::string_view pattern, std::string_view name)
    {
        session.send(key);
        ASSERT_TRUE(shows(23, 1, "Enter Filename:? "));
        EXPECT_TRUE(shows(23, 70, std::string(pattern)));
        session.send(std::string(name) + "<Enter>");
    }

    void quit()
    {
        session.send("q");
        ASSERT_TRUE(session.waitForText("Lose all changes? (y/n)", timeout));
        session.send("y");
        EXPECT_EQ(session.waitForExit(timeout), (ExitStatus{0, 0}));
    }
};

TEST_F(FilesInATerminal, OutputThroughThePromptsWritesTheTab)
{
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    session.send("5h7|");
    ASSERT_TRUE(shows(6, 8, "|"));

    fileCommand("o", "(*.TAB)", "riff");
    ASSERT_TRUE(shows(23, 1, "Enter Song Title? "));
    session.send("\"Riff, in E\"<Enter>");
    ASSERT_TRUE(shows(23, 1, "Enter Artist? "));
    session.send("Anon<Enter>");
    ASSERT_TRUE(shows(23, 1, "Wrote riff.tab (staff 1)"));
    ASSERT_TRUE(shows(1, 8, "|"));

    const auto line = [](std::string_view label, std::string_view cells, std::string_view closing) {
        return std::string(label) + std::string(cells) + std::string(68 - cells.size(), '-') + std::string(closing) +
               "\r\n";
    };
    const std::string expected = "Riff, in E\r\nAnon\r\n\r\n\r\n" + line("E +", "5h7|", "+") +
                                 line("B |", "---|", "|") + line("G |", "---|", "|") + line("D |", "---|", "|") +
                                 line("A |", "---|", "|") + line("E +", "---|", "+") + "\r\n\r\n";
    EXPECT_EQ(fileBytes(session.folder() / "riff.tab"), expected);

    // Again under the same name: the dialogue, then Cancel leaves the file.
    fileCommand("o", "(*.TAB)", "riff");
    ASSERT_TRUE(shows(23, 1, "File Exists!!          (A)ppend, (O)verwrite, or (C)ancel?"));
    EXPECT_EQ(session.screen().pcColour(23, 24), 12);
    EXPECT_TRUE(session.screen().cell(23, 1).blink);
    EXPECT_TRUE(session.screen().cell(23, 13).reverse) << "the warning shows where the terminal does not blink";
    EXPECT_FALSE(session.screen().cell(23, 14).reverse);
    EXPECT_FALSE(session.screen().cell(23, 24).reverse);
    session.send("c");
    ASSERT_TRUE(commandDone());
    EXPECT_EQ(fileBytes(session.folder() / "riff.tab"), expected);
    quit();
}

TEST_F(FilesInATerminal, SaveEraseAllAndLoadShowTheSameStaves)
{
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    session.send("3h5");
    ASSERT_TRUE(shows(1, 5, "3h5"));
    session.send("<Down>");
    ASSERT_TRUE(shows(2, 8, "█"));
    session.send("a -<Enter>");
    ASSERT_TRUE(shows(2, 8, " -"));
    session.send("<PageDown>");
    ASSERT_TRUE(shows(9, 74, "3"));
    session.send("9");
    ASSERT_TRUE(shows(2, 10, "9"));
    const auto staves = [&] {
        std::string rows;
        for (int row = 1; row <= 14; ++row)
            rows += session.screen().rowText(row).substr(0, 74) + "\n";
        return rows;
    };
    ASSERT_TRUE(commandDone());
    const std::string shown = staves();

    fileCommand("s", "(*.FRX)", "work");
    ASSERT_TRUE(shows(23, 1, "Saved work.frx"));
    ASSERT_TRUE(std::filesystem::exists(session.folder() / "work.frx"));

    session.send("e");  // ends the message and erases
    ASSERT_TRUE(session.waitForText("Lose all changes? (y/n)", timeout));
    session.send("y");
    ASSERT_TRUE(shows(2, 5, "-----"));
    ASSERT_TRUE(shows(1, 74, "1"));

    fileCommand("l", "(*.FRX)", "work");
    ASSERT_TRUE(shows(19, 59, "work.frx"));
    EXPECT_TRUE(session.waitUntil([&](const VirtualScreen&) { return staves() == shown; }, timeout)) << staves();
    quit();
}

// Save says what it did at once: the Current File box names the file and row
// 23 says "Saved NAME" until the next key, which then acts as usual.
TEST_F(FilesInATerminal, SaveShowsTheNameAtOnceUntilTheNextKey)
{
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    session.send("7");
    ASSERT_TRUE(shows(1, 5, "7"));
    fileCommand("s", "(*.FRX)", "song");
    ASSERT_TRUE(shows(23, 1, "Saved song.frx" + std::string(48, ' ')));
    EXPECT_TRUE(shows(19, 59, "song.frx"));
    EXPECT_TRUE(std::filesystem::exists(session.folder() / "song.frx"));

    session.send("<Down>");
    ASSERT_TRUE(commandDone());
    EXPECT_TRUE(shows(2, 6, "█")) << "the key moved the cursor";
    session.send("8");
    EXPECT_TRUE(shows(2, 6, "8"));
    EXPECT_TRUE(shows(19, 59, "song.frx"));
    quit();
}

}  // namespace
