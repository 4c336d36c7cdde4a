#pragma once

#include "seam/KeyEvent.h"

struct Editor;

// The selection ("v"): columns of one staff, from the column where it began
// to the cursor, drawn in reverse video. While it is on, the keys typed
// between commands are its own first: Left, Right, Home and End move its end
// within the staff, Escape and "v" end it, "c", "x", "+", "-" and "a" act on
// it; every other key ends it and then acts as usual.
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

// A key typed between commands while it is on: true when the key was its
// own and has acted; any other key ends it, and false: the editor acts on
// the key as usual. False when it is off.
bool takes(Editor& editor, const KeyEvent& key);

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
