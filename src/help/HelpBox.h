#pragma once

#include <optional>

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

// Waits for the next ordinary key and takes it; nothing when Escape has been
// acted on, then or while waiting.
std::optional<KeyEvent> nextKeyUnlessEscaped(Editor& editor);

// Clears `escPressed`, forgets every remembered press, draws the editor
// screen again and switches the editor keys back on; Escape ends off.
void close(Editor& editor);

}  // namespace HelpBox
