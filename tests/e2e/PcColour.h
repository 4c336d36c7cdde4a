#pragma once

#include <optional>

// The PC text colour (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta,
// 6 brown, 7 white, 8..15 their bright forms) of an xterm colour index; none
// for an index outside the first 16. The two orders differ: xterm counts
// red before blue, and yellow (the PC's brown) before cyan.
std::optional<int> pcColourOfXtermIndex(int index);
