#pragma once

#include <string>

#include "core/ScreenGeometry.h"

// Everything the editor knows besides the tab itself. The initial values are
// the start values that start-up and erase all return to.
struct EditorState {
    int cursorRow = Geometry::topWindowRow;         // screen row: 1..6 top window, 9..14 bottom window
    int cursorColumn = Geometry::firstCellColumn;   // screen column 5..72; the cell column is this - 5
    int topStaff = 0;            // staff in the top window, 0..18
    int bottomStaff = 1;         // staff in the bottom window, always topStaff + 1
    bool chordMode = false;      // the cursor stays put after a character is stored
    int solverTolerance = 3;     // columns the Chord Solver reads per string, 1..3
    std::string currentFileName; // last file name entered, shown in the Current File box
};
