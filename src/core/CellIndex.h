#pragma once

#include "core/EditorState.h"
#include "core/ScreenGeometry.h"
#include "core/TabDocument.h"

// The cell under the edit cursor, with its place in the store.
struct CursorCell {
    CellIndex index;
    int staff;
    int string;
    int column;
};

// The cursor's window gives the staff, its row the string and its column
// the cell column.
inline CursorCell cellIndexAtCursor(const EditorState& state)
{
    const int staff = Geometry::inBottomWindow(state.cursorRow) ? state.bottomStaff : state.topStaff;
    const int string = Geometry::stringOfRow(state.cursorRow);
    const int column = Geometry::cellColumnOf(state.cursorColumn);
    return {Tab::cellIndex(staff, string, column), staff, string, column};
}
