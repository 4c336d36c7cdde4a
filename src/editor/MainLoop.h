#pragma once

#include <chrono>

struct Editor;

namespace MainLoop {

// Each half of the cursor blink lasts this long, unless a key press cuts it
// short.
constexpr std::chrono::milliseconds blinkHalf{200};

// Runs passes of command step, cursor blink and global keys until the user
// quits; a failure report sends it back to the top of a pass.
void run(Editor& editor);

// One blink of the edit cursor: the block, then the character shown there.
void blinkCursor(Editor& editor);

}  // namespace MainLoop
