#pragma once

struct Editor;

// Starts the editor and runs it until the user quits.
void startEditor(Editor& editor);

// Puts the editor in its start state: an empty tab, every field at its start
// value, the main screen drawn and the global keys bound. Start-up and erase
// all both begin here.
void resetEditor(Editor& editor);
