#pragma once

#include <chrono>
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

// The editor started by a shell that has written a line on the screen first.
inline std::vector<std::string> startedFromShell()
{
    return {"/bin/sh", "-c", std::string("printf '%s\\n' '") + shellLine + "'; exec \"$0\"", FRETLY_BINARY};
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

}  // namespace TerminalChecks
