#pragma once

struct Editor;

// Turns ordinary key presses into edits and commands, one key per pass of
// the main loop.
namespace CommandLoop {

// Holds the global keys, reads at most one key without waiting, carries out
// its command and blanks the prompt row.
void step(Editor& editor);

// Whether the next step reads a key: not while a file command is under way.
bool readsKeys(const Editor& editor);

}  // namespace CommandLoop
