#pragma once

struct Editor;

// Clears the screen and draws the main screen with empty staves: the two
// staff windows and the box with legend, commands, title and current file.
void drawMainScreen(Editor& editor);

// drawMainScreen, then every non-empty cell of the two visible staves.
void redrawEditorScreen(Editor& editor);
