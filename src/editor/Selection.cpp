/*
 * Runs the column selection: starting it, moving its end, drawing it, and copying, cutting or
 * transposing what it takes in. The range is not stored: it is worked out at each use from the
 * kept anchor and the current cursor column, so moving the cursor is what resizes it. A key comes
 * in through `takes`, which looks it up in the key table and runs its handler. Handlers change the
 * state first and paint afterwards, since painting shows the selection as it then stands.
 */
#include "editor/Selection.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/CellIndex.h"
#include "core/ScreenGeometry.h"
#include "editor/CellRedraw.h"
#include "editor/ColumnEditing.h"
#include "editor/Editor.h"
#include "editor/KeyTable.h"
#include "editor/Navigation.h"
#include "editor/Prompt.h"
#include "editor/TabEditing.h"
#include "editor/Transposition.h"

namespace Selection {
namespace {

constexpr std::string_view keysText = "[c] Copy  [x] Cut  [+]/[-] Transpose  [Esc] Done";

struct Columns {
    int from;
    int to;
};

// Both ends are included and may lie either way round: anchor 10 with the cursor at 4 gives 4 to
// 10, and so does anchor 4 with the cursor at 10. Whether the selection is on is not checked here;
// `covers` does that.
Columns selectedColumns(const Editor& editor)
{
    const SelectionState& selection = editor.selection;
    if (selection.allStaves)
        return {0, Tab::Columns - 1};
    const int cursor = Geometry::cellColumnOf(editor.state.cursorColumn);
    return {std::min(selection.anchor, cursor), std::max(selection.anchor, cursor)};
}

// Shows the places of the selection's staff (of every staff, for "a") that
// are on the screen again, from the tab: in reverse video where the
// selection, as it stands now, takes them in.
void paint(Editor& editor)
{
    // Two staves at most are on the screen; a selected staff that is on neither window draws
    // nothing.
    for (const int staff : {editor.state.topStaff, editor.state.bottomStaff}) {
        if (!editor.selection.allStaves && staff != editor.selection.staff)
            continue;
        for (int string = 0; string < Tab::Strings; ++string)
            for (int column = 0; column < Tab::Columns; ++column)
                CellRedraw::showPlace(editor, staff, string, column);
    }
}

// Left and Right move the end within the staff, never onto another one.
void extendLeft(Editor& editor)
{
    // With every staff taken in, the range no longer depends on the cursor, so there is no end to
    // move.
    if (editor.selection.allStaves || editor.state.cursorColumn == Geometry::firstCellColumn)
        return;
    --editor.state.cursorColumn;
    paint(editor);
}

void extendRight(Editor& editor)
{
    if (editor.selection.allStaves || editor.state.cursorColumn == Geometry::lastCellColumn)
        return;
    ++editor.state.cursorColumn;
    paint(editor);
}

// Home and End jump along the string as they always do.
template <void (*jump)(Editor&)>
void extendBy(Editor& editor)
{
    if (editor.selection.allStaves)
        return;
    jump(editor);
    paint(editor);
}

// A refusal stands on the prompt row in place of the selection's keys.
void refuse(Editor& editor, std::string_view message)
{
    // The keys take 48 columns and the copy refusal only 27, so the row is blanked first lest the
    // end of the keys show behind the message.
    Prompt::blank(editor, static_cast<int>(keysText.size()));
    Prompt::showUntilKey(editor, message, Prompt::AfterMessage::ActsAsUsual);
}

// Copy and cut keep the columns of one staff only.
bool refusedForAllStaves(Editor& editor)
{
    if (!editor.selection.allStaves)
        return false;
    refuse(editor, "Copy and cut take one staff");
    return true;
}

void keepSelected(Editor& editor)
{
    const Columns columns = selectedColumns(editor);
    // The last argument is a count, hence the + 1: columns 4 to 10 are 7 columns.
    editor.copied = Tab::linesOf(editor.document, editor.selection.staff, columns.from, columns.to - columns.from + 1);
}

void transposeUp(Editor& editor)
{
    transpose(editor, 1);
}

void transposeDown(Editor& editor)
{
    transpose(editor, -1);
}

// The selection's keys between commands.
struct SelectionKey {
    KeyEvent key;
    void (*run)(Editor&);
};
// The handlers share one signature, which is why the two transpositions have wrappers that fix the
// number of semitones.
constexpr SelectionKey keys[] = {
    {Key::Left, extendLeft},
    {Key::Right, extendRight},
    {Key::Home, extendBy<Navigation::jumpToFirstNote>},
    {Key::End, extendBy<Navigation::jumpToLastNote>},
    {Key::Escape, end},
    {Key::of('v'), end},
    {Key::of('c'), copy},
    {Key::of('x'), cut},
    {Key::of('+'), transposeUp},
    {Key::of('-'), transposeDown},
    {Key::of('a'), extendToAllStaves},
};

}  // namespace

bool isActive(const Editor& editor)
{
    return editor.selection.active;
}

// False for every cell once the selection is off, whatever staff and anchor it still holds.
bool covers(const Editor& editor, int staff, int column)
{
    const SelectionState& selection = editor.selection;
    if (!selection.active || !(selection.allStaves || staff == selection.staff))
        return false;
    const Columns columns = selectedColumns(editor);
    return column >= columns.from && column <= columns.to;
}

void start(Editor& editor)
{
    const CursorCell cursor = cellIndexAtCursor(editor.state);
    // Anchor and cursor are the same column at first, so a new selection is one column wide.
    // `allStaves` is reset here because `end` leaves it set.
    editor.selection.active = true;
    editor.selection.allStaves = false;
    editor.selection.staff = cursor.staff;
    editor.selection.anchor = cursor.column;
    paint(editor);
}

void end(Editor& editor)
{
    if (!editor.selection.active)
        return;
    // Switched off before painting, so that the same places are drawn plain. `allStaves` and
    // `staff` stay as they were, and `paint` needs them to find the places to restore.
    editor.selection.active = false;
    paint(editor);
    Prompt::blank(editor, static_cast<int>(keysText.size()));
}

void showKeys(Editor& editor)
{
    Prompt::show(editor, keysText);
}

bool takes(Editor& editor, const KeyEvent& key)
{
    if (!isActive(editor))
        return false;
    if (const SelectionKey* bound = KeyTable::find(keys, key)) {
        bound->run(editor);
        return true;
    }
    // An unbound key ends the selection before the editor acts on it, so the command it starts
    // runs without one.
    end(editor);
    return false;
}

void extendToAllStaves(Editor& editor)
{
    editor.selection.allStaves = true;
    paint(editor);
}

void copy(Editor& editor)
{
    if (refusedForAllStaves(editor))
        return;
    keepSelected(editor);
    end(editor);
}

void cut(Editor& editor)
{
    if (refusedForAllStaves(editor))
        return;
    keepSelected(editor);
    // Taken before the cursor is moved below, as the range depends on it.
    const Columns columns = selectedColumns(editor);
    end(editor);
    // `end` does not touch `selection.staff`, so it still names the staff to cut from.
    ColumnEditing::removeColumns(editor, editor.selection.staff, columns.from, columns.to);
    editor.state.cursorColumn = Geometry::screenColumnOf(columns.from);
}

// Works on copies of the lines and gathers the changes of all staves before writing the first, so
// a refusal on the last staff leaves the earlier ones untouched too.
void transpose(Editor& editor, int semitones)
{
    const Columns columns = selectedColumns(editor);
    Transposition::Outcome outcome = Transposition::Outcome::Done;
    std::vector<UndoHistory::CellChange> changes;
    // Only OutOfRange stops the loop. After NoRoom the remaining staves are still tried, as one of
    // them may be out of range, and that refusal is the one shown.
    for (int staff = 0; staff < Tab::Staves && outcome != Transposition::Outcome::OutOfRange; ++staff) {
        // The first selected column is always within the range, so this only asks whether the
        // staff is selected.
        if (!covers(editor, staff, columns.from))
            continue;
        StaffLines lines = Tab::linesOf(editor.document, staff);
        const Transposition::Outcome staffOutcome = Transposition::transpose(lines, columns.from, columns.to, semitones);
        if (staffOutcome == Transposition::Outcome::Done)
            TabEditing::addChanges(changes, editor.document, staff, lines);
        else
            outcome = staffOutcome;
    }
    if (outcome == Transposition::Outcome::OutOfRange) {
        refuse(editor, "Fret out of range");
        return;
    }
    if (outcome == Transposition::Outcome::NoRoom) {
        refuse(editor, "No room for a two-digit fret");
        return;
    }
    TabEditing::writeAndShow(editor, changes);
    paint(editor);
}

}  // namespace Selection
