/*
 * Shifts columns by editing a copy of the staff's six lines and then writing back only the cells
 * that differ. Because the document is untouched until the copy is complete, a refused insertion
 * leaves no string half moved. Each line must be cut or filled to 68 cells again before it is
 * written.
 */
#include "editor/ColumnEditing.h"

#include <algorithm>
#include <vector>

#include "core/CellIndex.h"
#include "editor/Editor.h"
#include "editor/Prompt.h"
#include "editor/TabEditing.h"

namespace ColumnEditing {
namespace {

// Writes the cells of the staff that differ from the lines and shows them.
void writeLines(Editor& editor, int staff, const StaffLines& lines)
{
    std::vector<UndoHistory::CellChange> changes;
    TabEditing::addChanges(changes, editor.document, staff, lines);
    TabEditing::writeAndShow(editor, changes);
}

bool holdsNote(std::vector<TabCell>::const_iterator from, std::vector<TabCell>::const_iterator to)
{
    return std::any_of(from, to, [](const TabCell& cell) { return !cell.empty(); });
}

}  // namespace

void insertColumns(Editor& editor, const StaffLines& columns)
{
    // The width is read from string 0 alone, so all six lines are expected to have the same
    // length.
    if (Tab::widthOf(columns) == 0)
        return;
    const CursorCell cursor = cellIndexAtCursor(editor.state);
    StaffLines lines = Tab::linesOf(editor.document, cursor.staff);
    for (int string = 0; string < Tab::Strings; ++string) {
        std::vector<TabCell>& line = lines[string];
        line.insert(line.begin() + cursor.column, columns[string].begin(), columns[string].end());
        // Cells from 68 on have left the staff. Inserting three columns pushes out the old columns
        // 65 to 67, or inserted ones when the cursor stands near the end; a note in either refuses
        // the insertion.
        if (holdsNote(line.begin() + Tab::Columns, line.end())) {
            Prompt::showUntilKey(editor, "Staff is full", Prompt::AfterMessage::ActsAsUsual);
            return;
        }
        line.resize(Tab::Columns);
    }
    writeLines(editor, cursor.staff, lines);
}

void insertColumn(Editor& editor)
{
    StaffLines empty;
    for (std::vector<TabCell>& line : empty)
        line.resize(1);
    insertColumns(editor, empty);
}

void removeColumns(Editor& editor, int staff, int from, int to)
{
    StaffLines lines = Tab::linesOf(editor.document, staff);
    for (std::vector<TabCell>& line : lines) {
        // `to` is included, hence the + 1: removing 10 to 12 brings column 13 to 10. The range
        // must lie within the staff, with `from` not after `to`.
        line.erase(line.begin() + from, line.begin() + to + 1);
        // Fills the places freed at the right end with empty cells.
        line.resize(Tab::Columns);
    }
    writeLines(editor, staff, lines);
}

void deleteColumn(Editor& editor)
{
    const CursorCell cursor = cellIndexAtCursor(editor.state);
    removeColumns(editor, cursor.staff, cursor.column, cursor.column);
}

}  // namespace ColumnEditing
