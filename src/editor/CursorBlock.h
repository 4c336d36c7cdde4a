#pragma once

#include <chrono>

#include "seam/Terminal.h"

struct Editor;

// The block cursor: the one way the editor shows where the cursor stands,
// in the cursor blink and while the tab plays.
namespace CursorBlock {

// Each half of the cursor blink: the block, then the cell as shown.
constexpr std::chrono::milliseconds blinkHalf{200};

// Stands the block on the cursor's place until the deadline or a key press
// (true), then shows the place as the staves show it, however the wait
// ends. The colour in effect stays as it was.
bool waitWithBlock(Editor& editor, TimePoint deadline);

}  // namespace CursorBlock
