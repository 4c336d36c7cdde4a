// Undo ("u") and redo ("U"): every kind of change taken back and made again,
// with the cursor and the view; what is no change; the depth of the history;
// a long random edit taken back to the empty tab and made again.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/CellIndex.h"
#include "app/StartUp.h"
#include "editor/UndoHistory.h"
#include "files/WorkFileFormat.h"
#include "platform/PosixSystem.h"
#include "support/CurrentFolder.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/EditChecks.h"

namespace {

// The tab and where the cursor stood, at one moment.
struct Moment {
    // A copy, so keys run later cannot change what was remembered.
    TabDocument document;
    UndoHistory::Place place;
};

Moment momentOf(Harness& h)
{
    return {h.editor().document, UndoHistory::placeOf(h.state())};
}

// Turns a remembered place back into a state, as finding a cell and writing a work file both need
// one. The bottom window shows the staff after the top one; everything else keeps its default.
EditorState stateAt(const UndoHistory::Place& place)
{
    EditorState state;
    state.cursorRow = place.row;
    state.cursorColumn = place.column;
    state.topStaff = place.topStaff;
    state.bottomStaff = place.topStaff + 1;
    return state;
}

// The cell under the cursor at that place.
CellIndex cellAt(const UndoHistory::Place& place)
{
    return cellIndexAtCursor(stateAt(place)).index;
}

// A work file holding a note on staff 10, with its view and cursor there.
std::string workFile()
{
    TabDocument document;
    // The cursor saved below is on this cell: row 3 is the third string of the top window, and
    // column 45 is position 40, as positions start at screen column 5.
    document[Tab::cellIndex(10, 2, 40)] = "5";
    return WorkFileFormat::write(document, stateAt({3, 45, 10}));
}

TEST(Undo, EveryKindOfChangeIsTakenBackAndMadeAgain)
{
    struct Case {
        const char* name;
        Placement start;
        const char* change;
        const char* away = "";   // keys between the change and its undo
        int undoneRow = 0;       // where undo puts the cursor when it is not
        int undoneTopStaff = 0;  // where it stood: in the other window
    };
    // The cell under row 3, column 20 when staff 2 is in the top window, where most of the cases
    // below put the cursor.
    const CellIndex note = Tab::cellIndex(2, 2, 15);
    const Case cases[] = {
        {"a fret digit", {.row = 3, .column = 20, .topStaff = 2}, "7"},
        {"a technique character in chord mode", {.row = 3, .column = 20, .topStaff = 2}, "c<wait>h"},
        {"a measure line in the bottom window", {.row = 12, .column = 30, .topStaff = 2}, "|"},
        {"Space over a note", {.row = 3, .column = 20, .topStaff = 2, .cells = {{note, "5"}}}, " "},
        {"Space over a measure line",
         {.row = 3, .column = 20, .topStaff = 2,
          .cells = {{Tab::cellIndex(2, 0, 15), "|"}, {Tab::cellIndex(2, 1, 15), "|"}, {note, "|"},
                    {Tab::cellIndex(2, 3, 15), "|"}, {Tab::cellIndex(2, 4, 15), "|"}, {Tab::cellIndex(2, 5, 15), "|"}}},
         " "},
        {"Delete over a note", {.row = 3, .column = 20, .topStaff = 2, .cells = {{note, "5"}}}, "<Delete>"},
        {"a freestyle entry up to its Enter", {.row = 3, .column = 20, .topStaff = 2}, "a1 -x<Enter>"},
        {"an inserted chord", {.row = 11, .column = 20, .topStaff = 4}, "C<wait><Down><wait><Enter>"},
        {"erase all", {.row = 11, .column = 40, .topStaff = 7, .cells = {{Tab::cellIndex(8, 3, 35), "5"}}}, "e<wait>y"},
        {"a Load", {.row = 11, .column = 40, .topStaff = 7, .cells = {{Tab::cellIndex(8, 3, 35), "5"}}},
         "l<wait>song<Enter><wait>y"},
        {"Backspace", {.row = 3, .column = 21, .topStaff = 2, .cells = {{note, "5"}}}, "<Backspace>"},
        {"Insert", {.row = 3, .column = 20, .topStaff = 2, .cells = {{note, "5"}}}, "<Insert>"},
        {"D", {.row = 3, .column = 19, .topStaff = 2, .cells = {{note, "5"}}}, "D"},
        {"a change out of the view pages back to it", {.row = 2, .column = 30, .topStaff = 5}, "7",
         "<PageDown><wait><PageDown>"},
        {"a change in the other window is shown there", {.row = 2, .column = 30, .topStaff = 5}, "7", "<PageUp>", 10, 4},
        {"Backspace that paged back", {.row = 2, .column = 5, .topStaff = 3, .cells = {{Tab::cellIndex(2, 1, 67), "4"}}},
         "<Backspace>", "", 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder holds the chord data for the inserted chord and the song for the Load. It is
        // declared before the harness, so it also outlives it.
        CurrentFolder folder({{"chrdbs.dat", shippedDataFile("chrdbs.dat")}, {"song.frx", workFile()}});
        Harness h("");
        place(h, c.start);
        // Taken once the cells and the cursor are set up, because undo has to lead back to this
        // and not to an empty tab.
        const Moment before = momentOf(h);
        h.run(c.change);
        const Moment after = momentOf(h);
        // Guards against a case whose keys do nothing, for which undo and redo would seem to work.
        // A failure here ends the whole test, not just the case.
        ASSERT_FALSE(after.document.cells == before.document.cells) << "no change made";
        h.run(c.away);

        // The staff and the mark are taken after the keys that move away and right before the
        // undo, so that what they did to the screen is not put down to the undo.
        const int topStaff = h.state().topStaff;
        markScreen(h);
        h.run("u");
        EXPECT_TRUE(h.editor().document.cells == before.document.cells);
        // Row 0 means that the cursor returns exactly where it stood. Otherwise its staff is
        // visible in the other window: staff 5, row 2 at the top, is row 10 when staff 4 is the
        // top one, and the view need not page.
        if (c.undoneRow != 0)
            expectPlace(h, {c.undoneRow, before.place.column, c.undoneTopStaff});
        else
            expectPlace(h, before.place);
        EXPECT_EQ(screenRedrawn(h), h.state().topStaff != topStaff) << "only a paging draws the whole screen";
        expectStavesAsRedrawn(h);

        h.run("U");
        EXPECT_TRUE(h.editor().document.cells == after.document.cells);
        // Compares cells, not screen places, since the same cell can be shown in either window
        // after the undo.
        EXPECT_EQ(cellIndexAtCursor(h.state()).index, cellAt(after.place)) << "the cursor is where the change left it";
        expectStavesAsRedrawn(h);
    }
}

// A cell of a loaded file may hold two characters, the second shown over
// the next place: undo and redo show them as paging would.
TEST(Undo, TextsLongerThanACellAreShownAsAfterPaging)
{
    Harness h("");
    place(h, {.row = 1, .column = 8, .cells = {{Tab::cellIndex(0, 0, 3), "12"}, {Tab::cellIndex(0, 0, 6), "x"}}});
    // The digit replaces the whole text "12". Undo has to draw its overhanging second character
    // again, and redo has to put back the "-" of the next cell, which was covered.
    h.run("5<wait>u");
    EXPECT_EQ(h.text(1, 8, 2), "12");
    expectStavesAsRedrawn(h);
    h.run("U");
    EXPECT_EQ(h.text(1, 8, 2), "5-");
    expectStavesAsRedrawn(h);
}

TEST(Undo, NothingToUndoOrRedoDoesNothing)
{
    Harness h("u<wait>U");
    Golden::expectScreen(h.screen(), "start");

    // The second "U" finds nothing left to redo and must leave both the digit and the cursor
    // alone, as must the second "u" below. Column 5 is the first position, and typing moves on to
    // 6.
    h.run("7<wait>u<wait>U<wait>U");
    EXPECT_EQ(h.editor().document[0], "7");
    EXPECT_EQ(h.state().cursorColumn, 6);
    h.run("u<wait>u");
    EXPECT_EQ(h.editor().document[0], "");
    EXPECT_EQ(h.state().cursorColumn, 5);
}

TEST(Undo, WhatMakesAChange)
{
    struct Case {
        const char* name;
        const char* keys;
        // An initializer_list refers to its elements without owning them. They live as long as the
        // table they are written in, so the loop below takes each case by reference.
        std::initializer_list<std::pair<CellIndex, std::string>> cells;
        int column;
    };
    const Case cases[] = {
        {"each key typed is one change", "123<wait>u<wait>u", {{0, "1"}, {1, ""}}, 6},
        {"keys typed ahead are still one change each", "123uu", {{0, "1"}, {1, ""}}, 6},
        {"a new change drops the redo steps", "12<wait>u<wait>u<wait>3<wait>U", {{0, "3"}, {1, ""}}, 6},
        {"what changed no cell is no change", "7 <wait>c<wait><Right><wait>u", {{0, ""}}, 5},
        {"a digit over the same digit is no change", "7<wait><Left><wait>7<wait>u", {{0, ""}}, 5},
        {"Delete is a change of its own", "7<wait><Left><wait><Delete><wait>u", {{0, "7"}}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's keys are the harness's script from the start, so the history holds nothing
        // but what they did.
        Harness h(c.keys);
        for (const auto& [index, text] : c.cells)
            EXPECT_EQ(h.editor().document[index], text) << "cell " << index;
        EXPECT_EQ(h.state().cursorColumn, c.column);
    }
}

// Erase all turns chord mode off and is itself one change: the first "u" brings back 7 and 8, the
// second takes back the 8. Redoing both steps types the 8 again and then erases everything.
TEST(Undo, EraseAllKeepsTheHistoryButRestartsTheRest)
{
    Harness h("7<wait>8<wait>c<wait>e<wait>y");
    EXPECT_FALSE(h.state().chordMode);
    h.run("u<wait>u");
    EXPECT_EQ(h.editor().document[0], "7");
    EXPECT_EQ(h.editor().document[1], "");
    EXPECT_FALSE(h.state().chordMode) << "options are no part of a change";
    h.run("U<wait>U");
    EXPECT_EQ(h.editor().document[1], "");
    EXPECT_EQ(h.editor().document[0], "");
}

TEST(Undo, TheFileStartedWithIsNoChange)
{
    // The terminal and the system are declared before the editor that is given them, so they are
    // destroyed after it.
    ScriptTerminal terminal("u");
    PosixSystem system;
    const auto editor = std::make_unique<Editor>(terminal, system.files, system.library, system.environment);
    try {
        // ScriptDone is the expected way out once the script has run dry. By then "u" has been
        // handled, and the note from the file must still be there.
        startEditor(*editor, StartFile{"song.frx", WorkFileFormat::read(workFile())});
    } catch (const ScriptDone&) {
    }
    EXPECT_EQ(editor->document[Tab::cellIndex(10, 2, 40)], "5");
}

// Each full-tab change (a Load, erase all) takes 12 bytes a cell; the
// oldest are forgotten once the history would pass its bound.
TEST(Undo, TheHistoryIsBoundedInBytes)
{
    UndoHistory history;
    const EditorState state;
    const auto changeEveryCell = [&](int k) {
        // What is recorded while this object exists becomes one step, so a call of the lambda adds
        // a single step however many cells it covers.
        const UndoHistory::Change change(history, state);
        for (CellIndex index = 0; index < Tab::Cells; ++index)
            history.record(index, std::to_string(k % 10), std::to_string((k + 1) % 10));
    };
    changeEveryCell(0);
    const std::size_t oneStep = history.bytes();
    EXPECT_LE(oneStep, Tab::Cells * 12 + sizeof(UndoHistory::Step));
    // The size of a step is measured rather than assumed, which lets the test follow a change of
    // the step's layout or of the limit. Every step here covers the same cells with texts of one
    // character.
    const int fitting = static_cast<int>(UndoHistory::byteLimit / oneStep);
    // With the first one this makes fitting + 10 changes, ten more than the limit has room for, so
    // exactly fitting of them can be undone.
    for (int k = 1; k < fitting + 10; ++k)
        changeEveryCell(k);
    EXPECT_LE(history.bytes(), UndoHistory::byteLimit);
    int undone = 0;
    const UndoHistory::Step* oldest = nullptr;
    // undo() gives null when no step is left. The last step it gave is kept and read before
    // anything else is recorded.
    while (const UndoHistory::Step* step = history.undo()) {
        oldest = step;
        ++undone;
    }
    EXPECT_EQ(undone, fitting);
    ASSERT_TRUE(oldest);
    EXPECT_EQ(oldest->cells.front().before.text(), std::to_string(10 % 10)) << "the ten oldest are gone";
}

// Typing as a user would, with every editing and moving key; undone as far
// as it goes, the tab is empty again, and redone it is the tab typed.
TEST(Undo, ALongRandomEditUndoneAndRedone)
{
    // Space, Right and Down are listed twice and so are picked twice as often. The last entry is a
    // whole freestyle entry, closed by its Enter so that the next key is a command again.
    const std::vector<std::string> keys = {
        "1", "2", "7", "h", "p", "/", "|", " ", " ", "c", "D", "<Insert>", "<Backspace>", "<Delete>", "<Left>",
        "<Right>", "<Right>", "<Up>", "<Down>", "<Down>", "<PageDown>", "<PageUp>", "<Home>", "<End>", "ax-<Enter>"};
    // A fixed seed gives the same script on every run, so a failure can be repeated. The
    // distribution's results are up to the standard library, so another one may type a different
    // script.
    std::mt19937 random(13);
    std::uniform_int_distribution<std::size_t> pick(0, keys.size() - 1);
    std::string script;
    const int count = 600;
    for (int k = 0; k < count; ++k)
        script += keys[pick(random)] + "<wait>";
    Harness h(script);
    const TabDocument typed = h.editor().document;
    // Makes sure that the random keys left enough in the tab for the undo to be worth checking.
    ASSERT_GT(std::count_if(typed.cells.begin(), typed.cells.end(), [](const TabCell& c) { return !c.empty(); }), 20);

    std::string undo, redo;
    // A pick makes at most one change, so as many undos as picks reach the start. The surplus
    // ones, for keys that only moved, do nothing.
    for (int k = 0; k < count; ++k) {
        undo += "u<wait>";
        redo += "U<wait>";
    }
    h.run(undo);
    EXPECT_TRUE(h.editor().document.cells == TabDocument{}.cells);
    expectStavesAsRedrawn(h);
    h.run(redo);
    EXPECT_TRUE(h.editor().document.cells == typed.cells);
    expectStavesAsRedrawn(h);
}

}  // namespace
