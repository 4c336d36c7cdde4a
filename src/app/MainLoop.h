#pragma once

#include <chrono>
#include <functional>

struct Editor;

namespace MainLoop {

// Each half of the cursor blink lasts this long, unless a key press cuts it
// short.
constexpr std::chrono::milliseconds blinkHalf{200};

// Runs passes of command step, cursor blink and global keys until the user
// quits; a failure report sends it back to the top of a pass. `afterPass`,
// when given, is called at the end of every pass (the quit's and a failure
// report's included): tests look at the editor there.
void run(Editor& editor, const std::function<void()>& afterPass = {});

// One blink of the edit cursor: the block, then the character shown there.
void blinkCursor(Editor& editor);

}  // namespace MainLoop
