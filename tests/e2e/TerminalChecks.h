#pragma once

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/PtySession.h"

// What the real-terminal tests share: how the editor is started and what a
// terminal must look like after it has ended.
namespace TerminalChecks {

inline constexpr std::chrono::seconds timeout{5};
inline constexpr const char* helpHint = "(Press [F1] for help)";
inline constexpr const char* shellLine = "the shell was here";

// The cells a UTF-8 text takes on the screen.
inline int cellsOf(const std::string& utf8)
{
    int cells = 0;
    for (unsigned char byte : utf8)
        cells += (byte & 0xC0) != 0x80;
    return cells;
}

// Waits until the text stands at the place.
inline bool shows(PtySession& session, int row, int column, const std::string& text)
{
    return session.waitUntil([&](const VirtualScreen& s) { return s.text(row, column, cellsOf(text)) == text; },
                             timeout);
}

// Save ("s") or Load ("l") of a work file through its prompts; `answer`
// is the key that answers "Lose all changes?" where Load asks it, `shown`
// what the prompt row shows at the end.
inline void workFileCommand(PtySession& session, const char* key, const std::string& name, const char* answer = nullptr,
                            const std::string& shown = "")
{
    session.send(key);
    ASSERT_TRUE(shows(session, 23, 1, "Enter Filename:? "));
    session.send(name + "<Enter>");
    if (answer != nullptr) {
        ASSERT_TRUE(shows(session, 23, 1, "Lose all changes? (y/n)"));
        session.send(answer);
    }
    ASSERT_TRUE(shows(session, 23, 1, shown + std::string(62 - shown.size(), ' ')));
}

// The text rows of a headless screen case.
inline std::vector<std::string> goldenRows(const std::string& caseName)
{
    std::ifstream in(std::string(FRETLY_CASES_DIR) + "/" + caseName + "/screen");
    std::vector<std::string> rows;
    for (std::string line; rows.size() < 25 && std::getline(in, line);)
        rows.push_back(line);
    return rows;
}

// A program (the editor unless named) started by a shell that has written a
// line on the screen first.
inline std::vector<std::string> startedFromShell(const char* program = FRETLY_BINARY)
{
    return {"/bin/sh", "-c", std::string("printf '%s\\n' '") + shellLine + "'; exec \"$0\"", program};
}

inline void expectTerminalAsFound(PtySession& session)
{
    const VirtualScreen& screen = session.screen();
    EXPECT_FALSE(screen.altScreen());
    EXPECT_EQ(screen.rowText(1), shellLine);
    EXPECT_TRUE(screen.cursorVisible());
    EXPECT_EQ(session.keyBytes("<Up>"), "\033[A") << "cursor keys left in application mode";
    const termios now = session.process().modes();
    const termios& before = session.process().modesAtStart();
    EXPECT_EQ(now.c_lflag, before.c_lflag);
    EXPECT_EQ(now.c_iflag, before.c_iflag);
    EXPECT_EQ(now.c_oflag, before.c_oflag);
}

// The text, colour and boldness of every cell of the 80 x 25 at the top-left
// but one (the blinking cursor).
struct Snapshot {
    int skipRow;
    int skipColumn;
    std::vector<std::string> texts;
    std::vector<std::optional<int>> colours;
    std::vector<bool> bold;

    bool operator==(const Snapshot&) const = default;

    Snapshot(const VirtualScreen& screen, int skipRow, int skipColumn) : skipRow(skipRow), skipColumn(skipColumn)
    {
        for (int row = 1; row <= 25; ++row)
            for (int column = 1; column <= 80; ++column) {
                const bool skipped = row == skipRow && column == skipColumn;
                const ScreenCell cell = screen.cell(row, column);
                texts.push_back(skipped ? "" : cell.text);
                colours.push_back(skipped ? std::nullopt : screen.pcColour(row, column));
                bold.push_back(!skipped && cell.bold);
            }
    }

    bool shownOn(const VirtualScreen& screen) const { return Snapshot(screen, skipRow, skipColumn) == *this; }
};

// The screen is drawn again as it was. The repaint may come in parts: wait
// for all of it, then name the first cell that differs.
inline void expectRepaintedAs(PtySession& session, const Snapshot& before)
{
    session.waitUntil([&](const VirtualScreen& s) { return before.shownOn(s); }, timeout);
    const Snapshot after(session.screen(), before.skipRow, before.skipColumn);
    for (std::size_t i = 0; i < before.texts.size(); ++i) {
        const int row = static_cast<int>(i) / 80 + 1;
        const int column = static_cast<int>(i) % 80 + 1;
        ASSERT_EQ(after.texts[i], before.texts[i]) << "row " << row << ", column " << column;
        ASSERT_EQ(after.colours[i], before.colours[i]) << "row " << row << ", column " << column;
        ASSERT_EQ(after.bold[i], before.bold[i]) << "row " << row << ", column " << column;
    }
}

}  // namespace TerminalChecks
