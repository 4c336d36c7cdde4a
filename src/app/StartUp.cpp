/*
 * Takes the editor from its start state through an optional start file and journal recovery into
 * the main loop.
 */
#include "app/StartUp.h"

#include "app/MainLoop.h"
#include "app/MainScreenKeys.h"
#include "editor/Editor.h"
#include "editor/Drawing.h"
#include "files/Journal.h"
#include "files/WorkFiles.h"

void resetEditor(Editor& editor)
{
    editor.document.clear();
    editor.state = EditorState{};
    editor.selection = SelectionState{};
    drawMainScreen(editor);
}

void startEditor(Editor& editor, const std::optional<StartFile>& file, Journal* journal)
{
    editor.commands = MainScreenKeys::table();
    resetEditor(editor);
    if (file)
        WorkFiles::open(editor, file->name, file->content);
    if (journal) {
        journal->offerRecovery(editor);
        editor.keeper = journal;
    }
    MainLoop::run(editor);
    // Reached only when the loop returns normally: an exception leaving it skips this removal.
    if (journal)
        journal->remove();
}
