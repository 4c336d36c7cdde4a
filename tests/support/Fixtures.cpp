/*
 * Sets an editor under test up by writing straight to its state, document, screen and command
 * table instead of typing keys.
 */
#include "support/Fixtures.h"

#include "core/Failure.h"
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
    // Nothing above draws, so the screen would still show the earlier state without this.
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

ReboundKey::ReboundKey(Harness& harness, const KeyEvent& key, void (*run)(Editor&))
    : editor_(harness.editor()), before_(editor_.commands), commands_(before_.begin(), before_.end())
{
    for (Command& command : commands_)
        if (command.key == key)
            command.run = run;
    // The editor holds only a view of the table, so commands_ has to live as long as the binding;
    // the destructor puts the earlier view back first.
    editor_.commands = commands_;
}

ReboundKey::~ReboundKey()
{
    editor_.commands = before_;
}

void failWithDiskError(Editor&)
{
    throw Failure(FailureMessage::DiskError);
}
