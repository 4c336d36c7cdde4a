#include "editor/ColumnEditing.h"

#include <vector>

#include "core/CellIndex.h"
#include "editor/CellRedraw.h"
#include "editor/Editor.h"
#include "editor/Prompt.h"
#include "editor/TabEditing.h"

namespace ColumnEditing {
namespace {

using Line = std::vector<TabCell>;

Line lineOf(const TabDocument& document, int staff, int string)
{
    const auto first = document.cells.begin() + Tab::cellIndex(staff, string, 0);
    return Line(first, first + Tab::Columns);
}

bool lastColumnHoldsNote(const TabDocument& document, int staff)
{
    for (int string = 0; string < Tab::Strings; ++string) {
        if (!document[Tab::cellIndex(staff, string, Tab::Columns - 1)].empty())
            return true;
    }
    return false;
}

// Gives every string of the staff under the cursor the line that `edit`
// makes of it, writes the cells that differ and shows them.
template <typename Edit>
void editLines(Editor& editor, Edit edit)
{
    const CursorCell cursor = cellIndexAtCursor(editor.state);
    std::vector<UndoHistory::CellChange> changes;
    for (int string = 0; string < Tab::Strings; ++string) {
        Line line = lineOf(editor.document, cursor.staff, string);
        edit(line, line.begin() + cursor.column);
        for (int column = 0; column < Tab::Columns; ++column) {
            const CellIndex index = Tab::cellIndex(cursor.staff, string, column);
            if (line[column] != editor.document[index])
                changes.push_back({index, editor.document[index], line[column]});
        }
    }
    for (const UndoHistory::CellChange& change : changes)
        TabEditing::setCell(editor, change.index, change.after);
    CellRedraw::show(editor, changes);
}

}  // namespace

void insertColumn(Editor& editor)
{
    if (lastColumnHoldsNote(editor.document, cellIndexAtCursor(editor.state).staff)) {
        Prompt::notice(editor, "Staff is full");
        return;
    }
    editLines(editor, [](Line& line, Line::iterator at) {
        line.insert(at, TabCell{});
        line.pop_back();
    });
}

void deleteColumn(Editor& editor)
{
    editLines(editor, [](Line& line, Line::iterator at) {
        line.erase(at);
        line.emplace_back();
    });
}

}  // namespace ColumnEditing
