#pragma once

struct Editor;

// The selection ("v"): columns of one staff, from the column where it began
// to the cursor, drawn in reverse video. While it is on it binds the global
// keys: Left, Right, Home and End move its end within the staff, Escape
// ends it, and every other global key ends it and then acts as usual.
// Escape pressed before it began or after it ended means nothing to it.
namespace Selection {

bool isActive(const Editor& editor);

// Whether the selection takes in that column (0..67) of the staff.
bool covers(const Editor& editor, int staff, int column);

// Starts at the cursor column of the staff under the cursor.
void start(Editor& editor);

// Takes back the reverse video and the key bindings. Nothing when it is off.
void end(Editor& editor);

// After every command pass while it is on: its keys on the prompt row.
void showKeys(Editor& editor);

// Between command passes, once the cursor has blinked, Escape ends it.
// Nothing when it is off.
void switchKeysOn(Editor& editor);

// "a": every column of every staff, for transposing the whole tab.
void extendToAllStaves(Editor& editor);

// "c": keeps the selected columns for "i" and ends the selection.
void copy(Editor& editor);

// "x": keeps them and takes them out of the staff (the columns right of
// them move left), the cursor at the first of them; the selection ends.
void cut(Editor& editor);

// "+" and "-": every fret in the selection one semitone up (1) or down
// (-1); the selection stays. A refusal is shown until the next key and
// changes nothing.
void transpose(Editor& editor, int semitones);

}  // namespace Selection
