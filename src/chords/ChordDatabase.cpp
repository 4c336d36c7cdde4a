#include "chords/ChordDatabase.h"

// Not written yet: nothing is stored.
namespace ChordDatabase {
void writeChordFromTab(Editor&, const ColumnCells&) {}
}  // namespace ChordDatabase
