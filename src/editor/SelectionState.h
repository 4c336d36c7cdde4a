#pragma once

#include <array>

#include "editor/KeyTraps.h"

// What the selection ("v") knows while it is on: the staff and the column
// where it began; the cursor column is its other end. The selection binds
// the global keys for itself and gives them back their usual handlers when
// it ends.
struct SelectionState {
    bool active = false;
    bool allStaves = false;  // "a": every column of every staff
    int staff = 0;
    int anchor = 0;          // cell column 0..67
    std::array<KeyHandler, globalKeyCount> usualHandlers{};
};
