#include "app/MainLoop.h"

#include <string>

#include "core/Failure.h"
#include "core/ScreenGeometry.h"
#include "editor/CursorBlock.h"
#include "editor/Editor.h"
#include "editor/FailureReport.h"
#include "editor/KeyTable.h"
#include "editor/Prompt.h"
#include "editor/Selection.h"
#include "editor/Wait.h"
#include "screen/Colour.h"

namespace MainLoop {
namespace {

// One blink of the edit cursor: the block, then the place as the staves
// show it; a key press cuts it short.
void blinkCursor(Editor& editor)
{
    if (!CursorBlock::waitWithBlock(editor, editor.terminal.now() + CursorBlock::blinkHalf))
        Wait::until(editor, editor.terminal.now() + CursorBlock::blinkHalf);
}

// Keys that came while the keyboard buffer was full are said, once those
// that fitted are used up.
void reportLeftOutKeys(Editor& editor)
{
    const std::size_t leftOut = editor.keyboard.takeLeftOut();
    if (leftOut == 0)
        return;
    Prompt::show(editor, std::to_string(leftOut) + (leftOut == 1 ? " key" : " keys") +
                             " left out: the keyboard buffer was full");
}

// What the recovery journal has to tell (that it cannot be kept, or is
// kept again) stands on the prompt row until the next key, which then acts
// as usual.
void tellKeepersNotice(Editor& editor)
{
    if (editor.keeper == nullptr)
        return;
    if (const std::optional<std::string> notice = editor.keeper->takeNotice()) {
        editor.screen.setColour(Colour::BrightWhite);
        Prompt::showUntilKey(editor, *notice, Prompt::AfterMessage::ActsAsUsual);
        Prompt::blank(editor, static_cast<int>(notice->size()));
    }
}

// The oldest key typed; while none waits, what there is to tell is told and
// the cursor blinks. Keys typed ahead go first.
KeyEvent nextKey(Editor& editor)
{
    for (;;) {
        Wait::pump(editor);
        if (const std::optional<KeyEvent> key = editor.keyboard.take())
            return *key;
        reportLeftOutKeys(editor);
        tellKeepersNotice(editor);
        blinkCursor(editor);
    }
}

// A key between commands: the selection's own, or the main screen's
// command. The cells it changes are one change for undo; after erase all
// it ends on the restarted editor's cursor. Keys typed meanwhile that it did
// not read go, but the global keys, which act next.
void act(Editor& editor, const KeyEvent& key)
{
    const UndoHistory::Change change(editor.undo, editor.state);
    editor.keyboard.markCommandStart();
    if (!Selection::takes(editor, key))
        if (const Command* command = KeyTable::find(editor.commands, key))
            command->run(editor);
    editor.keyboard.discardCommandKeys(GlobalKeys::test(editor));
}

// What every turn leaves, the first too: the prompt row blank (or the
// selection's keys on it) and the colour bright white.
void endTurn(Editor& editor)
{
    Prompt::blank(editor, Geometry::promptStepWidth);
    if (Selection::isActive(editor))
        Selection::showKeys(editor);
    editor.screen.setColour(Colour::BrightWhite);
}

}  // namespace

void run(Editor& editor, const std::function<void()>& afterPass)
{
    endTurn(editor);
    while (!editor.quitRequested) {
        try {
            act(editor, nextKey(editor));
        } catch (const Failure& failure) {
            reportError(editor, failure.message());
        }
        if (!editor.quitRequested)
            endTurn(editor);
        if (afterPass)
            afterPass();
    }
}

}  // namespace MainLoop
