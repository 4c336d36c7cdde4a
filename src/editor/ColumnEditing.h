#pragma once

#include "core/StaffLines.h"

struct Editor;

// Making room in a staff and closing it up again, in all six strings of a
// staff. The cursor stays; only the cells that change are drawn again.
namespace ColumnEditing {

// Insert: the cells from the cursor column on move one column right and
// the cursor column is left empty. When a string holds something in the
// staff's last column nothing moves, and the prompt row says so until the
// next key, which then acts as usual.
void insertColumn(Editor& editor);

// "i": the columns are put in at the cursor column of the staff under the
// cursor, the cells from there on moving right. Refused like Insert when a
// note would be pushed past the staff's last column; no columns, no change.
void insertColumns(Editor& editor, const StaffLines& columns);

// "D": the cursor column goes, the cells right of it move one column left
// and an empty column enters at the end of the staff.
void deleteColumn(Editor& editor);

// The columns `from` to `to` of the staff go, the same way.
void removeColumns(Editor& editor, int staff, int from, int to);

}  // namespace ColumnEditing
