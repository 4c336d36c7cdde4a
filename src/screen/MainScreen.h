#pragma once

#include "core/EditorState.h"
#include "core/TabDocument.h"

class TextScreen;

// Clears the screen and draws the main screen with empty staves: the two
// staff windows and the box with legend, commands, title and current file.
void drawMainScreen(TextScreen& screen, const EditorState& state);

// drawMainScreen, then every non-empty cell of the two visible staves.
void redrawEditorScreen(TextScreen& screen, const EditorState& state, const TabDocument& document);
