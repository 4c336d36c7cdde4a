#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/StaffLines.h"
#include "core/TabDocument.h"
#include "editor/UndoHistory.h"

struct Editor;

// The edits of the tab at the cursor, each shown on the screen as it is made.
namespace TabEditing {

// The one place where the editor writes a cell: every write is recorded for
// undo. Draws nothing.
void setCell(Editor& editor, CellIndex index, std::string_view text);

// Sets the tab's tuning (with its capo), tempo and time signature,
// recorded for undo like a cell. Draws nothing.
void setMusic(Editor& editor, const Tuning& tuning, int tempo, const std::optional<TimeSignature>& timeSignature);
// The same, keeping the time signature.
void setMusic(Editor& editor, const Tuning& tuning, int tempo);

// Adds to `changes` the cells of the staff whose text differs from `lines`
// (whole strings, from column 0).
void addChanges(std::vector<UndoHistory::CellChange>& changes, const TabDocument& document, int staff,
                const StaffLines& lines);

// Writes the changes and shows those of the visible staves, drawing only
// the cells that changed where it can.
void writeAndShow(Editor& editor, const std::vector<UndoHistory::CellChange>& changes);

// Empties every cell and sets standard tuning, no capo, the start tempo and
// no time signature, recorded like any other write. Draws nothing.
void clearTab(Editor& editor);

// Stores the text in the cell under the cursor, draws it, and moves on
// one column unless chord mode keeps the cursor put or it stands at the
// last column.
void storeAtCursor(Editor& editor, std::string_view key);

// Puts a measure line "|" into all six strings of the staff under the
// cursor, at the cursor column, drawn in bright white. The cursor stays.
void drawMeasureLine(Editor& editor);

// Where the cursor goes after an erase: one column right (Space), or
// nowhere (Delete, Backspace).
enum class AfterErase { MoveRight, Stay };

// Erases at the cursor: the whole measure line when the cursor column is
// one (StaffReading; the dashes in the colour in effect), else the one
// cell, a "|" of its string alone included; then moves the cursor as asked.
void eraseAtCursor(Editor& editor, AfterErase after);

// Backspace: moves the cursor one column left, from the first column of a
// staff to the last of the staff before (paging back to it from the top
// window), and erases there as Delete does. At the first column of the
// first staff it does nothing.
void eraseBack(Editor& editor);

}  // namespace TabEditing
