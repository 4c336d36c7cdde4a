#include "editor/Navigation.h"

#include "core/CellIndex.h"
#include "core/ScreenGeometry.h"
#include "core/TabDocument.h"
#include "editor/CellRedraw.h"
#include "editor/Drawing.h"

namespace Navigation {
namespace {

constexpr int firstColumn = Geometry::firstCellColumn;
constexpr int lastColumn = Geometry::lastCellColumn;
// A cursor row this many rows further down is the same string of the other window.
constexpr int windowDistance = Geometry::bottomWindowRow - Geometry::topWindowRow;

bool hasNextStaff(const EditorState& state)
{
    return state.bottomStaff + 1 < Tab::Staves;
}

bool showsNote(const TabDocument& document, const CursorCell& cursor, int column)
{
    return CellRedraw::shownAt(document, cursor.staff, cursor.string, column).byte != '-';
}

void showStaves(EditorState& state, int topStaff)
{
    state.topStaff = topStaff;
    state.bottomStaff = topStaff + 1;
}

}  // namespace

void pageForward(Editor& editor)
{
    EditorState& state = editor.state;
    if (!hasNextStaff(state))
        return;
    showStaves(state, state.topStaff + 1);
    redrawEditorScreen(editor);
}

void pageBack(Editor& editor)
{
    EditorState& state = editor.state;
    if (state.topStaff == 0)
        return;
    showStaves(state, state.topStaff - 1);
    redrawEditorScreen(editor);
}

void moveUp(Editor& editor)
{
    EditorState& state = editor.state;
    if (--state.cursorRow < Geometry::topWindowRow) {
        // Above the top window's high E: the previous staff's low E, paged
        // into the top window; above staff 1 the cursor stays.
        state.cursorRow = state.topStaff == 0 ? Geometry::topWindowRow : Geometry::topWindowLastRow;
        pageBack(editor);
    }
    if (state.cursorRow == Geometry::bottomWindowRow - 1)
        state.cursorRow = Geometry::topWindowLastRow;
}

void moveDown(Editor& editor)
{
    EditorState& state = editor.state;
    if (++state.cursorRow > Geometry::bottomWindowLastRow) {
        // Below the bottom window's low E: the next staff's high E, paged
        // into the bottom window; below the last staff the cursor stays.
        state.cursorRow = hasNextStaff(state) ? Geometry::bottomWindowRow : Geometry::bottomWindowLastRow;
        pageForward(editor);
    }
    if (state.cursorRow == Geometry::topWindowLastRow + 1)
        state.cursorRow = Geometry::bottomWindowRow;
}

void moveLeft(Editor& editor)
{
    EditorState& state = editor.state;
    if (--state.cursorColumn >= firstColumn)
        return;
    state.cursorColumn = lastColumn;
    if (Geometry::inBottomWindow(state.cursorRow)) {
        state.cursorRow -= windowDistance;  // the end of the top window's staff
        return;
    }
    // Before the top window's staff: the end of the previous staff, paged into
    // the top window; at the start of staff 1 the cursor stays.
    if (state.topStaff == 0)
        state.cursorColumn = firstColumn;
    pageBack(editor);
}

void moveRight(Editor& editor)
{
    EditorState& state = editor.state;
    if (++state.cursorColumn <= lastColumn)
        return;
    state.cursorColumn = firstColumn;
    if (!Geometry::inBottomWindow(state.cursorRow)) {
        state.cursorRow += windowDistance;  // the start of the bottom window's staff
        return;
    }
    // Past the bottom window's staff: the start of the next staff, paged into
    // the bottom window; at the end of the last staff the cursor stays.
    if (!hasNextStaff(state))
        state.cursorColumn = lastColumn;
    pageForward(editor);
}

// Home and End: a note is any place on the cursor's string that shows
// something but the staff line.
void jumpToFirstNote(Editor& editor)
{
    EditorState& state = editor.state;
    const CursorCell cursor = cellIndexAtCursor(state);
    int column = 0;
    while (column < cursor.column && !showsNote(editor.document, cursor, column))
        ++column;
    state.cursorColumn = Geometry::screenColumnOf(column < cursor.column ? column : 0);
}

void jumpToLastNote(Editor& editor)
{
    EditorState& state = editor.state;
    const CursorCell cursor = cellIndexAtCursor(state);
    int column = Tab::Columns - 1;
    while (column > cursor.column && !showsNote(editor.document, cursor, column))
        --column;
    state.cursorColumn = Geometry::screenColumnOf(column > cursor.column ? column : Tab::Columns - 1);
}

}  // namespace Navigation
