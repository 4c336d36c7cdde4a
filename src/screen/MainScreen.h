#pragma once

#include "core/EditorState.h"
#include "core/TabDocument.h"
#include "core/Tuning.h"

class TextScreen;

// Clears the screen and draws the main screen with empty staves: the two
// staff windows, labelled with the tuning's open strings (a sharp or flat in
// column 3), "Capo N" between them when there is a capo, and the box with
// legend, commands, title and current file.
void drawMainScreen(TextScreen& screen, const EditorState& state, const TabDocument& document);

// drawMainScreen, then every non-empty cell of the two visible staves.
void redrawEditorScreen(TextScreen& screen, const EditorState& state, const TabDocument& document);
