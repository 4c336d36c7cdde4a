#pragma once

#include <vector>

#include "editor/UndoHistory.h"

struct Editor;

// Shows changed cells without drawing the whole screen again.
namespace CellRedraw {

// Shows the changed cells of the two visible staves as a redraw of the
// staves would show them: each cell at its place, "-" for an empty one.
// A text of more than one character covers the places after it, so where
// one stands in a changed string, before or after the change, the whole
// screen is drawn again instead.
void show(Editor& editor, const std::vector<UndoHistory::CellChange>& changes);

}  // namespace CellRedraw
