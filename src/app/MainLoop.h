#pragma once

#include <functional>

struct Editor;

namespace MainLoop {

// Takes one key after the other until the user quits: waits for a key,
// blinking the cursor, looks it up and runs its command; a failure report
// sends it back to the next key. `afterPass`, when given, is called after
// every key (the quit's and a failure report's included): tests look at the
// editor there.
void run(Editor& editor, const std::function<void()>& afterPass = {});

}  // namespace MainLoop
