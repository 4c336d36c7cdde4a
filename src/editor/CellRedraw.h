#pragma once

#include <vector>

#include "core/TabDocument.h"
#include "editor/UndoHistory.h"
#include "screen/TextScreen.h"

struct Editor;

// Shows cells without drawing the whole screen again, each as a redraw of
// the staves shows it, from the tab.
namespace CellRedraw {

// What a redraw of the staves shows at a place of a staff: the first
// character of its cell, in yellow ("-" in bright white); for an empty cell
// the second character of a two-character text just left of it, which
// covers it, or else the staff line's "-" in bright white.
TextScreen::Cell shownAt(const TabDocument& document, int staff, int string, int column);

// Shows the place of a visible staff as `shownAt` says, in reverse video
// where the selection takes it in; the colour in effect stays.
void showPlace(Editor& editor, int staff, int string, int column);

// Shows the changed cells of the two visible staves as a redraw of the
// staves would show them: each cell at its place, "-" for an empty one.
// A text of more than one character covers the places after it, so where
// one stands in a changed string, before or after the change, the whole
// screen is drawn again instead.
void show(Editor& editor, const std::vector<UndoHistory::CellChange>& changes);

}  // namespace CellRedraw
