#pragma once

#include <cstdint>
#include <optional>

#include "seam/KeyEvent.h"
#include "seam/Terminal.h"

struct Editor;

// Every wait of the editor, built on the terminal's blocking wait: nothing
// spins.
namespace Wait {

// Takes the presses that have arrived into the keyboard buffer, without
// waiting.
void pump(Editor& editor);

// Waits until the deadline or until a key press arrives; true when a press
// ended it. Keys already waiting do not end it, so that a wait always
// blocks; a deadline that has passed only looks whether a press came.
bool until(Editor& editor, TimePoint deadline);

// Waits for a key press made from now on and returns the number of presses
// before it, so that the caller can drop that key
// (`Keyboard::discardSince`). Presses made before the call do not count.
std::uint64_t forPress(Editor& editor);

// Which of the editor's global keys a command's screen takes for itself;
// the others act once the command is done.
using TakesGlobalKey = bool (*)(const KeyEvent& key);
constexpr TakesGlobalKey noGlobalKey = nullptr;
bool everyKey(const KeyEvent& key);

// The next key for the running command without waiting; nothing when none
// waits.
std::optional<KeyEvent> keyNow(Editor& editor, TakesGlobalKey takes = noGlobalKey);

// The next key for the running command, waiting for one.
KeyEvent nextKey(Editor& editor, TakesGlobalKey takes = noGlobalKey);

}  // namespace Wait
