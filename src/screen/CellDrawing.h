#pragma once

#include <string_view>

#include "core/TabDocument.h"

struct Editor;

// Draws a cell of one of the two visible staves at its screen place: yellow,
// or bright white for "-". An empty cell draws nothing.
void drawCell(Editor& editor, CellIndex index);

// Erases at the cursor: the whole measure line when the screen shows "|"
// there, else the one cell. A blank key (the Space command) then moves the
// cursor one column right; the empty key (Delete) leaves it.
void eraseAtCursor(Editor& editor, std::string_view key);
