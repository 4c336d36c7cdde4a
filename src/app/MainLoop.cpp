#include "app/MainLoop.h"

#include "core/Failure.h"
#include "app/CommandLoop.h"
#include "editor/Editor.h"
#include "editor/FailureReport.h"
#include "app/StartUp.h"
#include "editor/Selection.h"
#include "editor/Wait.h"
#include "screen/Colour.h"

namespace MainLoop {
namespace {

constexpr unsigned char fullBlock = 219;

// The cells that the command changes are one change for undo; after erase
// all it ends on the restarted editor's cursor. False when the user quit.
bool runCommand(Editor& editor)
{
    const UndoHistory::Change change(editor.undo, editor.state);
    CommandLoop::step(editor);
    if (editor.quitRequested)
        return false;
    editor.keyboard.discardCommandKeys();
    editor.keyboard.waitForCommand();
    return true;
}

// The global keys that arrived between commands run in their order, each
// press once, until an ordinary key comes first; the next pass reads it.
void runQueuedGlobalKeys(Editor& editor)
{
    while (const auto key = editor.keyboard.takeGlobalKey()) {
        Wait::runHandler(editor, *key);
        Wait::checkPoint(editor);
    }
}

void runPass(Editor& editor)
{
    editor.keyboard.waitForCommand();
    if (!runCommand(editor))
        return;
    // A selection listens for Escape from here on, the blink included.
    Selection::switchKeysOn(editor);
    // A key typed ahead is acted on at once; the cursor blinks once the
    // keys are used up.
    if (!editor.keyboard.hasAnything())
        blinkCursor(editor);
    editor.traps.switchEditorKeysOn();
    // Presses remembered during the command first, then those typed since.
    Wait::checkPoint(editor);
    runQueuedGlobalKeys(editor);
    editor.screen.setColour(Colour::BrightWhite);
}

}  // namespace

void run(Editor& editor, const std::function<void()>& afterPass)
{
    while (!editor.quitRequested) {
        try {
            runPass(editor);
        } catch (const Failure& failure) {
            reportError(editor, failure.message());
        }
        if (afterPass)
            afterPass();
    }
}

void blinkCursor(Editor& editor)
{
    TextScreen& screen = editor.screen;
    const int row = editor.state.cursorRow;
    const int column = editor.state.cursorColumn;
    const unsigned char shown = screen.byteAt(row, column);
    const bool reversed = screen.reverseAt(row, column);  // a selected cell stays selected
    // A handler that ran during the first half (a screen left the global
    // keys on) may have drawn over the block: erased the cell, redrawn the
    // staves. What it drew stands; only the block itself is taken back.
    const auto writeBack = [&] {
        screen.setColour(shown == '-' ? Colour::BrightWhite : Colour::Yellow);
        if (screen.byteAt(row, column) != fullBlock)
            return;
        screen.moveTo(row, column);
        screen.setReverse(reversed);
        screen.writeByte(shown);
        screen.setReverse(false);
    };

    screen.moveTo(row, column);
    screen.writeByte(fullBlock);
    bool keyPressed = false;
    try {
        keyPressed = Wait::until(editor, editor.terminal.now() + blinkHalf);
    } catch (...) {
        writeBack();  // no stray block stays on the screen, however the wait ends
        throw;
    }
    writeBack();
    if (!keyPressed)
        Wait::until(editor, editor.terminal.now() + blinkHalf);
}

}  // namespace MainLoop
