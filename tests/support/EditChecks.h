#pragma once

#include <map>
#include <string>

#include "editor/UndoHistory.h"
#include "support/Harness.h"

// Checks shared by the tests of edits and their undo.

// Expects the staff windows (rows 1..14) to show, character and colour, what
// drawing the whole screen anew would show: cells drawn one by one look
// as they would after paging.
void expectStavesAsRedrawn(Harness& harness);

// Expects the cursor and the view at the place.
void expectPlace(Harness& harness, const UndoHistory::Place& place);

// Expects the tab to hold exactly these cells, every other cell empty.
void expectTab(Harness& harness, const std::map<CellIndex, std::string>& cells);
