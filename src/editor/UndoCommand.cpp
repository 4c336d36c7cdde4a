#include "editor/UndoCommand.h"

#include "core/ScreenGeometry.h"
#include "editor/CellRedraw.h"
#include "editor/Drawing.h"
#include "editor/Editor.h"

namespace UndoCommand {
namespace {

enum class Direction { Back, Again };

// The cursor goes to the cell it stood on; a view that shows that cell's
// staff stays, in either window, and one that does not goes back to the
// view the cursor had then.
void placeCursor(Editor& editor, const UndoHistory::Place& place, const std::vector<UndoHistory::CellChange>& cells)
{
    EditorState& state = editor.state;
    const int staff = place.topStaff + (Geometry::inBottomWindow(place.row) ? 1 : 0);
    const int string = Geometry::stringOfRow(place.row);
    state.cursorColumn = place.column;
    if (staff == state.topStaff || staff == state.bottomStaff) {
        const int windowRow = staff == state.topStaff ? Geometry::topWindowRow : Geometry::bottomWindowRow;
        state.cursorRow = Geometry::rowOfString(windowRow, string);
        CellRedraw::show(editor, cells);
        return;
    }
    state.cursorRow = place.row;
    state.topStaff = place.topStaff;
    state.bottomStaff = place.topStaff + 1;
    redrawEditorScreen(editor);
}

void apply(Editor& editor, const UndoHistory::Step* step, Direction direction)
{
    if (!step)
        return;
    const bool back = direction == Direction::Back;
    for (const UndoHistory::CellChange& cell : step->cells)
        editor.document[cell.index] = back ? cell.before : cell.after;
    // A step that set no tuning or tempo leaves them as they are.
    bool relabel = false;
    if (step->setsMusic) {
        const UndoHistory::Music& music = back ? step->musicBefore : step->musicAfter;
        relabel = music.tuning != editor.document.tuning;
        editor.document.tuning = music.tuning;
        editor.document.tempo = music.tempo;
        editor.document.timeSignature = music.timeSignature;
    }
    placeCursor(editor, back ? step->before : step->after, step->cells);
    if (relabel)
        redrawEditorScreen(editor);
}

}  // namespace

void undo(Editor& editor)
{
    apply(editor, editor.undo.undo(), Direction::Back);
}

void redo(Editor& editor)
{
    apply(editor, editor.undo.redo(), Direction::Again);
}

}  // namespace UndoCommand
