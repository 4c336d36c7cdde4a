// Keys typed while a command or a report is under way: none answers a
// question it never saw, none is acted on after a dialogue ended, and no
// wait passes without blocking.
#include <gtest/gtest.h>

#include "support/Fixtures.h"
#include "support/KeyNotation.h"

namespace {

TEST(KeysDuringCommands, KeysTypedAfterADialoguesAnswerAreDiscarded)
{
    struct Case {
        const char* keys;
        const char* cell0;
        const char* cell1;
    };
    const Case cases[] = {
        {"7e<wait>y9", "", ""},   // erase all: the 9 came after the answer
        {"7q<wait>n9", "7", ""},  // quit refused: the same
        {"7e<wait>n<wait>9", "7", "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Harness h(c.keys);
        EXPECT_EQ(h.editor().document[0], c.cell0);
        EXPECT_EQ(h.editor().document[1], c.cell1);
    }
}

// Keys that are no command are each taken once; then the editor blocks in
// its blinks instead of looking again and again.
TEST(KeysDuringCommands, KeysThatAreNoCommandNeverSpinTheMainLoop)
{
    Harness h("");
    h.run("<wait><F3><F3><Unknown><F3>");
    EXPECT_EQ(h.terminal().keysLeft(), 0u);
    EXPECT_GE(h.terminal().elapsedMs(), 400);  // the passes blocked in their blinks
}

TEST(KeysDuringCommands, OnlyAKeyPressedAfterTheReportAppearedDismissesIt)
{
    Harness h("");
    const ReboundKey failing(h, Key::function(5), failWithDiskError);
    // The 7 was typed before the report was shown; the x dismisses it.
    h.run("<wait><F5>7<@5000>x<@6000>8");
    bool reportShownAlone = false;
    for (const auto& shown : h.terminal().shown())
        reportShownAlone = reportShownAlone || (shown.screen.rowText(23).substr(36, 12) == "*Disk Error*" &&
                                                shown.atMs < 5000);
    EXPECT_TRUE(reportShownAlone);
    EXPECT_EQ(h.text(23, 37, 12), std::string(12, ' '));
    EXPECT_EQ(h.editor().document[0], "8");
    EXPECT_EQ(h.editor().document[1], "");
}

TEST(KeysDuringCommands, AFloodOfKeysIsCutAtTheKeyboardsCapacity)
{
    Keyboard keyboard;
    const KeyEvent presses[] = {Key::of('x'), Key::Right};
    for (std::size_t i = 0; i < Keyboard::capacity + 100; ++i)
        keyboard.accept(presses[i % 2]);
    EXPECT_EQ(keyboard.takeLeftOut(), 100u);
    EXPECT_EQ(keyboard.takeLeftOut(), 0u) << "counted once";
    std::size_t waiting = 0;
    for (; keyboard.take(); ++waiting) {
    }
    EXPECT_EQ(waiting, Keyboard::capacity);
    EXPECT_EQ(keyboard.presses(), Keyboard::capacity + 100) << "a key left out is a press all the same";
}

}  // namespace
