/*
 * Sets up editor state directly, without typing keys, and answers questions about what a test left
 * behind. markScreen must come before the action under test and screenRedrawn after it.
 */
#include "support/Fixtures.h"

#include "editor/Navigation.h"

#include "editor/Drawing.h"

void place(Harness& harness, const Placement& placement)
{
    EditorState& state = harness.state();
    state.cursorRow = placement.row;
    state.cursorColumn = placement.column;
    state.topStaff = placement.topStaff;
    state.bottomStaff = placement.topStaff + 1;
    // Cells are added to those the document already holds; nothing is cleared first.
    for (const auto& [index, text] : placement.cells)
        harness.editor().document[index] = text;
    // The document was changed behind the screen's back, so the screen must be drawn to match.
    redrawEditorScreen(harness.editor());
}

void markScreen(Harness& harness)
{
    harness.editor().screen.moveTo(25, 80);
    harness.editor().screen.write("#");
}

bool screenRedrawn(const Harness& harness)
{
    return harness.screen().byteAt(25, 80) != '#';
}

bool arrowsMoveTheCursor(const Editor& editor)
{
    using Move = void (*)(Editor&);
    const std::pair<GlobalKey, Move> moves[] = {{GlobalKey::Up, Navigation::moveUp},
                                                 {GlobalKey::Left, Navigation::moveLeft},
                                                 {GlobalKey::Right, Navigation::moveRight},
                                                 {GlobalKey::Down, Navigation::moveDown}};
    for (const auto& [key, move] : moves) {
        // target gives null when the handler holds another kind of callable, such as a lambda, so
        // that also counts as not bound.
        const Move* bound = editor.traps.handler(key).target<Move>();
        if (!bound || *bound != move)
            return false;
    }
    return true;
}
