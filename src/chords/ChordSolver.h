#pragma once

struct Editor;

// Names the chords that the frets in the cursor column can form ("S"): once
// the user accepts the area, every note of the column is taken as the root
// in turn and the chords of the chord chart with exactly its intervals are
// listed. A key press made after the result is shown brings the main screen
// back.
namespace ChordSolver {
void run(Editor& editor);
}  // namespace ChordSolver
