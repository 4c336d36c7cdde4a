#pragma once

#include "seam/KeyEvent.h"

#include "help/HelpTexts.h"

struct Editor;

// What the help pages and the options screen share: the box they draw over
// the staff windows, the Escape hint on row 23, their key read and their
// closing.
namespace HelpBox {

// Draws the page over rows 1..14: the help title row, the heading in green,
// the body rows in bright white and the bottom row.
void drawPage(Editor& editor, const HelpTexts::Page& page);

// "[Esc]-Exit" at the right of row 23, in the colour in effect.
void showExitHint(Editor& editor);

// Waits for the next key for the box and takes it. While a box is shown
// the editor's global keys act at once, as while editing, and the wait goes
// on; only those the box names its own (`isOwn`) are the box's.
KeyEvent nextKey(Editor& editor, bool (*isOwn)(const KeyEvent& key));

// Draws the editor screen again.
void close(Editor& editor);

}  // namespace HelpBox
