#include "support/Fixtures.h"

#include "editor/Drawing.h"

void place(Harness& harness, const Placement& placement)
{
    EditorState& state = harness.state();
    state.cursorRow = placement.row;
    state.cursorColumn = placement.column;
    state.topStaff = placement.topStaff;
    state.bottomStaff = placement.topStaff + 1;
    for (const auto& [index, text] : placement.cells)
        harness.editor().document[index] = text;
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
