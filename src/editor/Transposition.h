#pragma once

#include "core/StaffLines.h"

// Moving frets up or down in pitch, each on its own string, as a guitarist
// moves a shape along the neck.
namespace Transposition {

enum class Outcome { Done, OutOfRange, NoRoom };

// Adds `semitones` to every fret (as StaffReading reads the lines) whose
// first digit stands in the columns `from` to `to`, wherever it stands:
// after a slide, as a bend's target; text is never changed. A fret that
// grows to two digits takes the next cell, which must hold nothing, and
// must still read as a fret there (not as part of text after it); one that
// shrinks to one digit empties its second cell. When any fret would leave 0 to
// StaffReading::highestFret (OutOfRange) or has no room to grow (NoRoom)
// the lines are left as they were.
Outcome transpose(StaffLines& lines, int from, int to, int semitones);

}  // namespace Transposition
