#include "editor/Navigation.h"

#include "core/ScreenGeometry.h"
#include "core/TabDocument.h"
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

// Home and End read the screen: a note is any shown character but "-".
void jumpToFirstNote(Editor& editor)
{
    EditorState& state = editor.state;
    if (state.cursorColumn == firstColumn)
        return;
    int newColumn = firstColumn;
    for (int column = firstColumn; column < state.cursorColumn; ++column) {
        if (editor.screen.byteAt(state.cursorRow, column) != '-') {
            newColumn = column;
            break;
        }
    }
    state.cursorColumn = newColumn;
}

void jumpToLastNote(Editor& editor)
{
    EditorState& state = editor.state;
    if (state.cursorColumn == lastColumn)
        return;
    int newColumn = lastColumn;
    for (int column = lastColumn; column > state.cursorColumn; --column) {
        if (editor.screen.byteAt(state.cursorRow, column) != '-') {
            newColumn = column;
            break;
        }
    }
    state.cursorColumn = newColumn;
}

}  // namespace Navigation
