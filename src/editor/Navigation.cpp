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

void showStaves(EditorState& state, int topStaff)
{
    state.topStaff = topStaff;
    state.bottomStaff = topStaff + 1;
}

}  // namespace

void pageForward(Editor& editor)
{
    EditorState& state = editor.state;
    if (state.bottomStaff + 1 >= Tab::Staves)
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
    if (--state.cursorRow < 1) {
        if (state.topStaff != 0) {
            state.cursorRow = Geometry::bottomWindowLastRow;
            pageBack(editor);
        } else {
            state.cursorRow = Geometry::topWindowRow;
        }
    }
    if (state.cursorRow == Geometry::bottomWindowRow - 1)
        state.cursorRow = Geometry::topWindowLastRow;
}

void moveDown(Editor& editor)
{
    EditorState& state = editor.state;
    if (++state.cursorRow > Geometry::bottomWindowLastRow) {
        state.cursorRow = Geometry::topWindowRow;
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
    const int topStaff = state.topStaff;
    pageBack(editor);
    if (state.topStaff != topStaff)
        state.cursorRow += windowDistance;  // the end of the staff now in the bottom window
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
    const int topStaff = state.topStaff;
    pageForward(editor);
    if (state.topStaff != topStaff)
        state.cursorRow -= windowDistance;  // the start of the staff now in the top window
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
