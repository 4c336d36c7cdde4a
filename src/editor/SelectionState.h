#pragma once

#include <memory>
#include <vector>

#include "editor/KeyTraps.h"

// What the selection ("v") knows while it is on: the staff and the column
// where it began; the cursor column is its other end. Its own bindings of
// the global keys give the keys back their usual handlers as they go.
struct SelectionState {
    bool active = false;
    bool allStaves = false;  // "a": every column of every staff
    int staff = 0;
    int anchor = 0;          // cell column 0..67
    std::vector<std::unique_ptr<KeyRebinding>> keys;
};
