#pragma once

#include "core/EditorState.h"
#include "core/TabDocument.h"

// The cell under the edit cursor, with its place in the store.
struct CursorCell {
    CellIndex index;
    int staff;
    int string;
    int column;
};

// Rows 1..6 address the top window's staff, rows 9..14 the bottom window's;
// the cell column is the screen column - 5.
inline CursorCell cellIndexAtCursor(const EditorState& state)
{
    const bool bottom = state.cursorRow >= 9;
    const int staff = bottom ? state.bottomStaff : state.topStaff;
    const int string = state.cursorRow - (bottom ? 9 : 1);
    const int column = state.cursorColumn - 5;
    return {Tab::cellIndex(staff, string, column), staff, string, column};
}
