#pragma once

#include <string>

struct Editor;

// What must hold whenever the editor is between two passes of its main loop:
// the cursor on a cell of a staff window, the two windows on neighbouring
// staves, the Chord Maker's selection and the file command cleared, every
// cell empty or a short printable text, and the staff area showing the tab:
// rows 1..14 as a fresh redraw of the main screen and the two staves shows
// them. Only a Chord Solver or Chord Maker box may stand there instead, left
// by a failure report until the next redraw. The colours are compared
// but for blanks, dashes and measure lines.
namespace Monkey {

// The first thing wrong, as "check: details"; empty when all holds.
std::string faultBetweenPasses(const Editor& editor);

// The check a fault is about: its text before the first colon.
std::string checkOf(const std::string& fault);

}  // namespace Monkey
