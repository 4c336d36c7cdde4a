#pragma once

struct Editor;

// Turns ordinary key presses into edits and commands, one key per pass of
// the main loop.
namespace CommandLoop {

// Holds the global keys, reads at most one key without waiting, carries out
// its command and blanks the prompt row.
void step(Editor& editor);

}  // namespace CommandLoop
