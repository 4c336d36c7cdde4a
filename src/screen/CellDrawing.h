#pragma once

#include "core/EditorState.h"
#include "core/TabDocument.h"

class TextScreen;

// Draws a cell of one of the two visible staves at its screen place: yellow,
// or bright white for "-"; then leaves the colour bright white. An empty cell
// draws nothing: the screen keeps what it shows there.
void drawCell(TextScreen& screen, const EditorState& state, const TabDocument& document, CellIndex index);
