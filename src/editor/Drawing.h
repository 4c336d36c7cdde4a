#pragma once

#include "editor/Editor.h"
#include "screen/CellDrawing.h"
#include "screen/MainScreen.h"

// The screen's drawing operations on the editor's own screen, state and tab.
inline void drawCell(Editor& editor, CellIndex index)
{
    drawCell(editor.screen, editor.state, editor.document, index);
}

// Either takes away any box that stood over the staves.
inline void drawMainScreen(Editor& editor)
{
    drawMainScreen(editor.screen, editor.state, editor.document);
    editor.boxShown = false;
}

inline void redrawEditorScreen(Editor& editor)
{
    redrawEditorScreen(editor.screen, editor.state, editor.document);
    editor.boxShown = false;
}
