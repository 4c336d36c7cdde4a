#pragma once

struct Editor;

// The undo ("u") and redo ("U") commands. Each puts the cells of one change
// back (or makes them again) and the cursor where it stood before (or
// after) the change, paging the view only when it does not show the
// cursor's staff. With nothing to undo or redo nothing happens. The options
// and the current file name are not part of a change.
namespace UndoCommand {

void undo(Editor& editor);
void redo(Editor& editor);

}  // namespace UndoCommand
