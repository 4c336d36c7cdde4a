#pragma once

#include "chords/RegionSelection.h"

struct Editor;

namespace ChordDatabase {
// Asks for a name and stores the column as a new chord of the database.
void writeChordFromTab(Editor& editor, const ColumnCells& columnCells);
}  // namespace ChordDatabase
