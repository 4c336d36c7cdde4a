#include "editor/StartUp.h"

#include "editor/Editor.h"
#include "editor/GlobalKeyHandlers.h"
#include "editor/MainLoop.h"
#include "editor/Drawing.h"

void resetEditor(Editor& editor)
{
    editor.document.clear();
    editor.state = EditorState{};
    editor.traps.reset();
    drawMainScreen(editor);
    bindGlobalKeys(editor);
}

void startEditor(Editor& editor)
{
    resetEditor(editor);
    MainLoop::run(editor);
}
