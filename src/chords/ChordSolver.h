#pragma once

struct Editor;

// Names the chords that the frets in the cursor column can form ("S").
namespace ChordSolver {
void run(Editor& editor);
}  // namespace ChordSolver
