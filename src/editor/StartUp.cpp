/*
 * Puts the editor in its empty start state, opens a file if one was given, and hands control to
 * the main loop.
 */
#include "editor/StartUp.h"

#include "editor/Editor.h"
#include "editor/GlobalKeyHandlers.h"
#include "editor/MainLoop.h"
#include "editor/Drawing.h"
#include "files/WorkFiles.h"

void resetEditor(Editor& editor)
{
    editor.document.clear();
    editor.state = EditorState{};
    editor.traps.reset();
    editor.selection = SelectionState{};
    drawMainScreen(editor);
    bindGlobalKeys(editor);
}

void startEditor(Editor& editor, const std::optional<StartFile>& file)
{
    resetEditor(editor);
    // Opened after the reset, which would otherwise clear the document again.
    if (file)
        WorkFiles::open(editor, file->name, file->content);
    MainLoop::run(editor);
}
