#pragma once

#include "support/Harness.h"

// Expects the staff windows (rows 1..14) to show, character and colour, what
// drawing the whole screen anew would show: cells drawn one by one look
// as they would after paging.
void expectStavesAsRedrawn(Harness& harness);
