#pragma once

// What the selection ("v") knows while it is on: the staff and the column
// where it began; the cursor column is its other end.
struct SelectionState {
    bool active = false;
    bool allStaves = false;  // "a": every column of every staff
    int staff = 0;
    int anchor = 0;          // cell column 0..67
};
