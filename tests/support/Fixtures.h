#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "core/TabDocument.h"
#include "support/Harness.h"

// Puts the editor in a given state and shows it, as if the user had got
// there: cursor, staves and cells.
struct Placement {
    int row = 1;
    int column = 5;
    int topStaff = 0;
    std::initializer_list<std::pair<CellIndex, std::string>> cells = {};
};

void place(Harness& harness, const Placement& placement);

// A mark in a corner that no drawing of the editor touches: it is gone only
// when the whole screen was cleared and drawn again.
void markScreen(Harness& harness);
bool screenRedrawn(const Harness& harness);

// Whether the arrows are bound to the cursor moves, as they are whenever no
// screen has taken them for itself.
bool arrowsMoveTheCursor(const Editor& editor);
