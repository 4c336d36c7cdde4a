/*
 * Checks the bytes VirtualScreen gives for keys written in key notation, once in each cursor key
 * mode.
 */
#include <gtest/gtest.h>

#include "e2e/VirtualScreen.h"

namespace {

std::string bytesFor(VirtualScreen& screen, const char* script)
{
    std::string bytes;
    for (const KeyEvent& key : KeyNotation::keysOf(script))
        bytes += screen.keyBytes(key);
    return bytes;
}

// What an xterm sends, in normal and in application cursor mode.
TEST(XtermKeys, FollowTheCursorKeyModeTheProgramSets)
{
    struct Case {
        const char* script;
        const char* normal;
        const char* application;
    };
    // Only the plain Up and Home differ between the modes. With a modifier the bytes stay the
    // same, and the second number is 1 plus the modifier: 2 for Shift, 5 for Ctrl.
    const Case cases[] = {
        {"7", "7", "7"},
        {"<Up>", "\033[A", "\033OA"},
        {"<Home>", "\033[H", "\033OH"},
        {"<S-Up>", "\033[1;2A", "\033[1;2A"},
        {"<C-Left>", "\033[1;5D", "\033[1;5D"},
        {"<PageDown>", "\033[6~", "\033[6~"},
        {"<F1>", "\033OP", "\033OP"},
        {"<S-F1>", "\033[1;2P", "\033[1;2P"},
        {"<F5>", "\033[15~", "\033[15~"},
        {"<F12>", "\033[24~", "\033[24~"},
        {"<A-x>", "\033x", "\033x"},
        {"<C-h>", "\b", "\b"},
        {"<Backspace>", "\177", "\177"},
        {"<Enter>", "\r", "\r"},
        {"<Esc>", "\033", "\033"},
    };
    VirtualScreen screen(25, 80);
    for (const Case& c : cases)
        EXPECT_EQ(bytesFor(screen, c.script), c.normal) << c.script;
    // Switches the same screen to application mode. The mode stays on, so the normal forms have to
    // be checked first.
    screen.feed("\033[?1h");
    for (const Case& c : cases)
        EXPECT_EQ(bytesFor(screen, c.script), c.application) << c.script;
}

}  // namespace
