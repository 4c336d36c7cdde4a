/*
 * Connects each global key to the function that carries it out. One constant table pairs keys with
 * handlers; it is checked while compiling, and bindGlobalKeys walks it to attach them to the
 * editor's traps. Attaching is separate from switching on, which is done here for five keys only.
 */
#include "app/GlobalKeyHandlers.h"

#include <iterator>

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

// Delete erases at the cursor without moving it; it runs between command
// passes, so it is a change of its own.
void deleteAtCursor(Editor& editor)
{
    // Lives to the end of the function, so the erase below falls within it.
    const UndoHistory::Change change(editor.undo, editor.state);
    TabEditing::eraseAtCursor(editor, "");
}

struct Binding {
    GlobalKey key;
    void (*handler)(Editor&);
};

constexpr Binding bindings[] = {
    {GlobalKey::F1, HelpPages::showHelp},
    {GlobalKey::F2, HelpPages::showLegend},
    {GlobalKey::F5, OptionsScreen::run},
    {GlobalKey::Up, Navigation::moveUp},
    {GlobalKey::Left, Navigation::moveLeft},
    {GlobalKey::Right, Navigation::moveRight},
    {GlobalKey::Down, Navigation::moveDown},
    {GlobalKey::PageDown, Navigation::pageForward},
    {GlobalKey::PageUp, Navigation::pageBack},
    {GlobalKey::Escape, noteEscape},
    {GlobalKey::Home, Navigation::jumpToFirstNote},
    {GlobalKey::End, Navigation::jumpToLastNote},
    {GlobalKey::Delete, deleteAtCursor},
};

// Counts the table rows for each key value from 0 up to globalKeyCount. Were the Delete row a
// second Home row, the size would still be right, but Home would be found twice and Delete not at
// all.
constexpr bool bindsEveryKeyOnce()
{
    for (int k = 0; k < globalKeyCount; ++k) {
        int found = 0;
        for (const Binding& b : bindings)
            found += b.key == static_cast<GlobalKey>(k);
        if (found != 1)
            return false;
    }
    return true;
}

static_assert(std::size(bindings) == globalKeyCount && bindsEveryKeyOnce(),
              "every global key has exactly one handler");

}  // namespace

void bindGlobalKeys(Editor& editor)
{
    KeyTraps& traps = editor.traps;
    traps.switchOn(GlobalKey::Home);
    traps.switchOn(GlobalKey::End);
    traps.switchOn(GlobalKey::F1);
    traps.switchOn(GlobalKey::F2);
    traps.switchOn(GlobalKey::F5);
    for (const Binding& b : bindings)
        traps.attach(b.key, b.handler);
}
