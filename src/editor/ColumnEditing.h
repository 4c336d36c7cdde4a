#pragma once

struct Editor;

// Making room in a staff and closing it up again, in all six strings of
// the staff under the cursor. The cursor stays; only the cells that change
// are drawn again.
namespace ColumnEditing {

// Insert: the cells from the cursor column on move one column right and
// the cursor column is left empty. When a string holds something in the
// staff's last column nothing moves, and the prompt row says so until the
// next key, which then acts as usual.
void insertColumn(Editor& editor);

// "D": the cursor column goes, the cells right of it move one column left
// and an empty column enters at the end of the staff.
void deleteColumn(Editor& editor);

}  // namespace ColumnEditing
