#pragma once

#include "core/StaffLines.h"

// Moving frets up or down in pitch, each on its own string, as a guitarist
// moves a shape along the neck.
namespace Transposition {

// The frets a guitar has: 0 (the open string) to this.
constexpr int highestFret = 24;

enum class Outcome { Done, OutOfRange, NoRoom };

// Adds `semitones` to every fret whose first digit stands in the columns
// `from` to `to`. A fret is a run of cells that hold one digit each,
// wherever it stands: after a slide, as a bend's target. A fret that grows
// to two digits takes the next cell, which must be empty and must not join
// it to the next fret; one that shrinks to one digit empties its second
// cell. When any fret would leave 0..24 (OutOfRange) or has no room to grow
// (NoRoom) the lines are left as they were.
Outcome transpose(StaffLines& lines, int from, int to, int semitones);

}  // namespace Transposition
