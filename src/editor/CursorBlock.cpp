/*
 * Draws the block over the cursor's cell, waits, and puts the cell back from the document, so
 * nothing under the block has to be saved.
 */
#include "editor/CursorBlock.h"

#include "core/CellIndex.h"
#include "editor/CellRedraw.h"
#include "editor/Editor.h"
#include "editor/Wait.h"

namespace CursorBlock {
namespace {

constexpr unsigned char fullBlock = 219;

}  // namespace

bool waitWithBlock(Editor& editor, TimePoint deadline)
{
    // Taken before the wait, so the place restored is the one the block covered.
    const CursorCell cursor = cellIndexAtCursor(editor.state);
    editor.screen.moveTo(editor.state.cursorRow, editor.state.cursorColumn);
    editor.screen.writeByte(fullBlock);
    const auto showPlace = [&] { CellRedraw::showPlace(editor, cursor.staff, cursor.string, cursor.column); };
    bool pressed = false;
    try {
        pressed = Wait::until(editor, deadline);
    } catch (...) {
        showPlace();  // no stray block stays on the screen, however the wait ends
        throw;
    }
    showPlace();
    return pressed;
}

}  // namespace CursorBlock
