/*
 * Gives every key in the editor's table of global keys a handler and switches five of the keys on.
 * A handler gets nothing but the editor, so whatever it has to pass on goes into shared state, as
 * with the Escape flag that the line input of the prompts looks at.
 */
#include "editor/GlobalKeyHandlers.h"

#include "editor/Editor.h"
#include "editor/Navigation.h"
#include "help/HelpPages.h"
#include "help/OptionsScreen.h"
#include "editor/TabEditing.h"

namespace {

// The screen that switched Escape on reads the flag.
void noteEscape(Editor& editor)
{
    editor.state.escPressed = true;
}

// Delete erases at the cursor without moving it.
void deleteAtCursor(Editor& editor)
{
    TabEditing::eraseAtCursor(editor, "");
}

}  // namespace

void bindGlobalKeys(Editor& editor)
{
    KeyTraps& traps = editor.traps;
    traps.switchOn(GlobalKey::Home);
    traps.switchOn(GlobalKey::End);
    traps.switchOn(GlobalKey::F1);
    traps.switchOn(GlobalKey::F2);
    traps.switchOn(GlobalKey::F5);

    // Attaching leaves a key's state as it is, so the arrows, the page keys, Escape and Delete get
    // handlers here but run them only while they are on.
    traps.attach(GlobalKey::F1, HelpPages::showHelp);
    traps.attach(GlobalKey::F2, HelpPages::showLegend);
    traps.attach(GlobalKey::F5, OptionsScreen::run);
    traps.attach(GlobalKey::Up, Navigation::moveUp);
    traps.attach(GlobalKey::Left, Navigation::moveLeft);
    traps.attach(GlobalKey::Right, Navigation::moveRight);
    traps.attach(GlobalKey::Down, Navigation::moveDown);
    traps.attach(GlobalKey::PageDown, Navigation::pageForward);
    traps.attach(GlobalKey::PageUp, Navigation::pageBack);
    traps.attach(GlobalKey::Escape, noteEscape);
    traps.attach(GlobalKey::Home, Navigation::jumpToFirstNote);
    traps.attach(GlobalKey::End, Navigation::jumpToLastNote);
    traps.attach(GlobalKey::Delete, deleteAtCursor);
}
