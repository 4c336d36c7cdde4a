/*
 * Brings the editor to its empty state, opens the start file in it if there is one, and then hands
 * control to the main loop.
 */
#include "app/StartUp.h"

#include "editor/Editor.h"
#include "app/GlobalKeyHandlers.h"
#include "app/MainLoop.h"
#include "editor/Drawing.h"
#include "files/WorkFiles.h"

void resetEditor(Editor& editor)
{
    editor.document.clear();
    editor.state = EditorState{};
    editor.selection = SelectionState{};  // gives the keys back before they are reset
    editor.traps.reset();
    drawMainScreen(editor);
    bindGlobalKeys(editor);
}

void startEditor(Editor& editor, const std::optional<StartFile>& file)
{
    // This has to come before the file is opened, as it clears the document.
    resetEditor(editor);
    if (file)
        WorkFiles::open(editor, file->name, file->content);
    MainLoop::run(editor);
}
