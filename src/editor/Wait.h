#pragma once

#include <string>

#include "platform/Terminal.h"

struct Editor;

// Every wait of the editor, built on the terminal's blocking wait: nothing
// spins, and global-key handlers run at the check points in between.
namespace Wait {

// Takes the presses that have arrived and runs the handlers of the global
// keys that are on and were pressed.
void checkPoint(Editor& editor);

// Waits until the deadline, or until a key press arrives or an ordinary key
// is waiting; true when a key ended it.
bool until(Editor& editor, TimePoint deadline);

// The next ordinary key text without waiting; empty when none is waiting.
std::string readKey(Editor& editor);

// Waits until an ordinary key is waiting, without taking it.
void forKey(Editor& editor);

// Waits for the next ordinary key and takes it.
std::string nextKey(Editor& editor);

}  // namespace Wait
