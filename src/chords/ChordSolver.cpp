#include "chords/ChordSolver.h"

// Not written yet: "S" does nothing visible.
namespace ChordSolver {
void run(Editor&) {}
}  // namespace ChordSolver
