#pragma once

#include <cstdint>
#include <optional>

#include "editor/KeyTraps.h"
#include "seam/Terminal.h"

struct Editor;

// Every wait of the editor, built on the terminal's blocking wait: nothing
// spins, and global-key handlers run at the check points in between.
namespace Wait {

// Takes the presses that have arrived and runs the handlers of the global
// keys that are on and were pressed.
void checkPoint(Editor& editor);

// Runs the handler of a global key as a check point does.
void runHandler(Editor& editor, GlobalKey key);

// Waits until the deadline or until a key press arrives; true when a press
// ended it. Keys already waiting do not end it, so that a wait always blocks.
bool until(Editor& editor, TimePoint deadline);

// Waits for a key press made from now on (global or not) and returns the
// number of presses before it, so that the caller can drop that key
// (`Keyboard::discardSince`). Presses made before the call do not count.
std::uint64_t forPress(Editor& editor);

// The next ordinary key without waiting; nothing when none is waiting.
std::optional<KeyEvent> readKey(Editor& editor);

// Waits until an ordinary key is waiting, without taking it.
void forKey(Editor& editor);

// Waits until an ordinary key is waiting or Escape has been acted on
// (`escPressed` set), without taking the key: the wait of the screens that
// switch Escape on.
void forKeyOrEscape(Editor& editor);

// Waits for the next ordinary key and takes it.
KeyEvent nextKey(Editor& editor);

}  // namespace Wait
