// The main loop: the cursor blink, how key presses are sorted and acted on,
// and the failure report.
#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include "core/CellIndex.h"
#include "core/Failure.h"
#include "core/ScreenGeometry.h"
#include "editor/FailureReport.h"
#include "editor/KeyTable.h"
#include "app/MainLoop.h"
#include "editor/CursorBlock.h"
#include "screen/Colour.h"
#include "support/Fixtures.h"
#include "support/ShownViews.h"
#include "support/WorkingFolder.h"

namespace {

constexpr unsigned char fullBlock = 219;

// The byte and colour shown at a place in each screen the user saw.
std::vector<TextScreen::Cell> shownAt(const Harness& h, int row, int column)
{
    std::vector<TextScreen::Cell> cells;
    for (const auto& shown : h.terminal().shown())
        cells.push_back(shown.screen.at(row, column));
    return cells;
}

TEST(CursorBlink, ShowsTheBlockThenTheCharacterInItsColour)
{
    struct Case {
        const char* name;
        Placement start;
        TextScreen::Cell between;
    };
    const Case cases[] = {
        {"note", {.row = 2, .column = 9, .cells = {{Tab::cellIndex(0, 1, 4), "7"}}}, {'7', Colour::Yellow}},
        {"dash", {.row = 2, .column = 9}, {'-', Colour::BrightWhite}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h("");
        place(h, c.start);
        const std::size_t before = h.terminal().shown().size();
        h.run("");
        const auto cells = shownAt(h, 2, 9);
        ASSERT_GE(cells.size(), before + 3);
        EXPECT_EQ(cells[before], (TextScreen::Cell{fullBlock, Colour::BrightWhite}));
        EXPECT_EQ(cells[before + 1], c.between);
        EXPECT_EQ(cells[before + 2].byte, fullBlock);
    }
}

TEST(CursorBlink, HalvesAreTimedAndAKeyCutsTheBlinkShort)
{
    Harness idle("");
    const auto& shown = idle.terminal().shown();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[1].atMs - shown[0].atMs, CursorBlock::blinkHalf.count());
    EXPECT_EQ(shown[2].atMs - shown[1].atMs, CursorBlock::blinkHalf.count());

    // A key 50 ms into the first half: the character is written back and the
    // key is acted on at once.
    Harness typed("<@50>7");
    EXPECT_EQ(typed.editor().document[0], "7");
    EXPECT_EQ(typed.terminal().shown()[1].atMs, 50);
    EXPECT_EQ(typed.text(1, 5, 1), "7");
}

// A chord tool leaves the global keys on, so their handlers may run in the
// first half of the blink that follows. What a handler drew over the block
// stands: the character read before the blink is not written back over it.
TEST(CursorBlink, AHandlerRunDuringTheBlinkKeepsWhatItDrew)
{
    struct Case {
        const char* name;
        const char* keys;
        int topStaff;
    };
    const Case cases[] = {
        // A measure line on staff 1; Page Down shows staff 2, empty there.
        {"redrawn by Page Down", "|<@1000>C<@1100><Esc><@1150><PageDown>", 1},
        // A note taken by Delete once the Chord Solver is left.
        {"erased by Delete", "7<Left><@1000>S<@1100>y<@1200>x<@1250><Delete>", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WorkingFolder working(FRETLY_DATA_DIR);
        Harness h(c.keys);
        EXPECT_EQ(h.state().topStaff, c.topStaff);
        EXPECT_EQ(h.editor().document[cellIndexAtCursor(h.state()).index], "");
        EXPECT_EQ(h.text(1, 5, 1), "-");
    }
}

TEST(KeyDispatch, OrdinaryKeysTypedDuringOneBlinkAreAllActedOn)
{
    Harness h("<wait>78");
    EXPECT_EQ(h.editor().document[0], "7");
    EXPECT_EQ(h.editor().document[1], "8");
    EXPECT_EQ(h.state().cursorColumn, 7);
}

// Keys that arrive together while the editor waits, as a paste or a slow
// link delivers them: each acts in its turn, every press counted.
TEST(KeyDispatch, ABurstActsInTheOrderItArrived)
{
    struct Case {
        const char* keys;
        std::vector<std::pair<CellIndex, std::string>> cells;
        int row, column;
    };
    const Case cases[] = {
        {"<wait>12<Right>3<Down>4<Right><Right><Right>5",
         {{Tab::cellIndex(0, 0, 0), "1"}, {Tab::cellIndex(0, 0, 1), "2"}, {Tab::cellIndex(0, 0, 3), "3"},
          {Tab::cellIndex(0, 1, 4), "4"}, {Tab::cellIndex(0, 1, 8), "5"}},
         2, 14},
        {"<wait><Right><Right><Right><Right><Right><Right><Right><Right><Right><Right>", {}, 1, 15},
        {"<wait><Down><Down><Down>", {}, 4, 5},
        {"<wait><Down>7<Up>8", {{Tab::cellIndex(0, 1, 0), "7"}, {Tab::cellIndex(0, 0, 1), "8"}}, 1, 7},
        {"<wait>7<End><Home>8", {{Tab::cellIndex(0, 0, 0), "8"}}, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Harness h(c.keys);
        for (const auto& [index, text] : c.cells)
            EXPECT_EQ(h.editor().document[index], text) << index;
        EXPECT_EQ(std::count_if(h.editor().document.cells.begin(), h.editor().document.cells.end(),
                                [](const TabCell& cell) { return !cell.empty(); }),
                  static_cast<long>(c.cells.size()));
        EXPECT_EQ(h.state().cursorRow, c.row);
        EXPECT_EQ(h.state().cursorColumn, c.column);
    }
}

// A full tab pasted at once, far more keys than a keyboard's own buffer
// holds: every string of every staff typed from its start to its end, then
// Down to the next string and Home to its start. Every key counts.
TEST(KeyDispatch, ALongPasteIsTypedWhole)
{
    std::string line;
    for (int column = 0; column < Tab::Columns; ++column)
        line += static_cast<char>('0' + column % 10);
    std::string paste;
    for (int stringOfTab = 0; stringOfTab < Tab::Staves * Tab::Strings; ++stringOfTab)
        paste += line + "<Down><Home>";
    ASSERT_EQ(KeyNotation::keysOf(paste).size(), 8400u);

    Harness h("<wait>" + paste);
    for (CellIndex index = 0; index < Tab::Cells; ++index)
        ASSERT_EQ(h.editor().document[index], std::string(1, static_cast<char>('0' + index % Tab::Columns % 10)))
            << "cell " << index;
    EXPECT_EQ(h.state().topStaff, Tab::Staves - 2);
    EXPECT_EQ(h.state().cursorRow, Geometry::bottomWindowLastRow);
    EXPECT_EQ(h.text(23, 1, 30), std::string(30, ' ')) << "no key was left out";
}

// Keys beyond the buffer's capacity are not dropped in silence: once the
// keys that fitted have acted, row 23 says how many were left out, until the
// next key.
TEST(KeyDispatch, KeysLeftOutOfAFullBufferAreSaid)
{
    Harness h("");
    h.terminal().add(std::vector<KeyEvent>(Keyboard::capacity + 25, Key::function(3)));
    h.run("");
    EXPECT_EQ(h.text(23, 1, 46), "25 keys left out: the keyboard buffer was full");
    h.run("7");
    EXPECT_EQ(h.text(23, 1, 46), std::string(46, ' '));
    EXPECT_EQ(h.editor().document[0], "7");
}

// A global key pressed while a command runs (a question, a line input,
// freestyle) waits and acts once the command is done, each press once, in
// the order the keys came.
TEST(KeyDispatch, GlobalKeysPressedDuringACommandActAfterItInTheirOrder)
{
    Harness every("q<wait><Down><Down><Down><wait>n");
    EXPECT_EQ(every.state().cursorRow, 4);

    // From row 9, column 5 of the first two staves: Left then Up ends on
    // row 1, column 72 (the end of the first staff); Up then Left would end
    // on row 6, column 5.
    Harness order("");
    place(order, {.row = 9, .column = 5});
    order.run("q<wait><Left><Up><wait>n");
    EXPECT_EQ(order.state().cursorRow, 1);
    EXPECT_EQ(order.state().cursorColumn, 72);

    // One typed with the answer, after it, acts too; an ordinary key does
    // not.
    Harness afterAnswer("q<wait>n<Right>7");
    EXPECT_EQ(afterAnswer.state().cursorColumn, 6);
    EXPECT_EQ(afterAnswer.editor().document[0], "");

    // F1 pressed while typing freely opens the help after the command; the
    // keys of the help's own time act there, an arrow at once.
    Harness help("a<wait><F1><wait><Enter><@2000><Right><@3000>x");
    EXPECT_EQ(shownViews(help.terminal()).back(), "Page 2");
    EXPECT_EQ(help.state().cursorColumn, 6);
}

TEST(KeyDispatch, WhichPressesAreGlobalKeys)
{
    struct Case {
        const char* key;
        bool global;
    };
    const Case cases[] = {
        {"<Up>", true}, {"<S-Up>", false}, {"<C-Up>", false}, {"<A-Up>", false},
        {"<Delete>", true}, {"<S-Delete>", false}, {"<F1>", true}, {"<S-F1>", true},
        {"<C-F5>", true}, {"<F3>", false}, {"<Esc>", false}, {"x", false}, {"<Insert>", false},
    };
    Harness h("");
    for (const Case& c : cases)
        EXPECT_EQ(GlobalKeys::isGlobal(h.editor(), KeyNotation::keyOf(c.key)), c.global) << c.key;
}

// An Escape that no screen listens for is gone: between commands, and
// during a command; it closes no screen opened after it.
TEST(KeyDispatch, AStrayEscapeIsDropped)
{
    for (const char* keys : {"<wait><Esc><wait>7", "q<wait><Esc><wait>n<wait>7", "q<wait>n<Esc><wait>7"}) {
        SCOPED_TRACE(keys);
        Harness h(keys);
        EXPECT_EQ(h.editor().document[0], "7");
        h.run("<wait><F5>");
        EXPECT_EQ(shownViews(h.terminal()).back(), "options");
    }
}

TEST(FailureReport, ShowsTheMessageWaitsForAKeyAndBlanksIt)
{
    struct Case {
        FailureMessage failure;
        const char* message;
    };
    const Case cases[] = {{FailureMessage::DiskError, "*Disk Error*"},
                          {FailureMessage::FileNotFound, "*File Not Found*"},
                          {FailureMessage::BadFileFormat, "*Bad File Format*"},
                          {FailureMessage::DamagedJournal, "*Recovery Journal Damaged*"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Harness h("");
        EXPECT_THROW(reportError(h.editor(), c.failure), ScriptDone);  // still waiting for a key
        EXPECT_EQ(h.text(23, 37, 30), std::string(c.message) + std::string(30 - std::strlen(c.message), ' '));
        EXPECT_EQ(h.screen().colourAt(23, 37), Colour::Red);

        h.terminal().add("<wait>x");
        reportError(h.editor(), c.failure);
        EXPECT_EQ(h.text(23, 1, 80), std::string(80, ' '));
        EXPECT_EQ(h.screen().colour(), Colour::BrightWhite);
    }
}

// A command that fails as a file command does: the main loop reports it and
// editing goes on where it was.
TEST(FailureReport, EditingGoesOnAtTheSameCursorPosition)
{
    Harness h("");
    place(h, {.row = 3, .column = 20});
    const ReboundKey failing(h, Key::function(5), failWithDiskError);
    h.run("<wait><F5><wait>x<wait>7");

    bool reported = false;
    for (const auto& shown : h.terminal().shown())
        reported = reported || shown.screen.rowText(23).substr(36, 12) == "*Disk Error*";
    EXPECT_TRUE(reported);
    EXPECT_EQ(h.text(23, 37, 12), std::string(12, ' '));
    EXPECT_EQ(h.editor().document[Tab::cellIndex(0, 2, 15)], "7");
    EXPECT_EQ(h.state().cursorColumn, 21);
}

}  // namespace
