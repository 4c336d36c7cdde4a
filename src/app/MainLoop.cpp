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
// all it ends on the restarted editor's cursor. False when the pass ends
// here: the user quit or the editor restarted.
bool runCommand(Editor& editor)
{
    const UndoHistory::Change change(editor.undo, editor.state);
    CommandLoop::step(editor);
    if (editor.quitRequested)
        return false;
    editor.keyboard.discardCommandKeys();
    if (!editor.state.restartRequested)
        return true;
    resetEditor(editor);
    return false;
}

void runPass(Editor& editor)
{
    if (!runCommand(editor))
        return;
    // A key typed ahead is acted on at once; the cursor blinks once the
    // keys are used up.
    if (!(editor.keyboard.hasKey() && CommandLoop::readsKeys(editor)))
        blinkCursor(editor);
    editor.traps.switchEditorKeysOn();
    Selection::switchKeysOn(editor);
    Wait::checkPoint(editor);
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
