#pragma once

struct Editor;

// The commands of the main screen that app/ puts together itself: those
// that end or restart the editor, and the one that joins two chord tools.
namespace Commands {

// "c": chord mode on or off, shown as "C" top right.
void switchChordMode(Editor& editor);

// "q": asks, then ends the main loop.
void quit(Editor& editor);

// "e": asks, then empties the tab (one change that undo takes back) and
// sets everything else to its start value.
void eraseAll(Editor& editor);

// "C": inserts a chord picked in the Chord Maker, or stores the cursor
// column as a new chord when [Add] is picked.
void chordMaker(Editor& editor);

}  // namespace Commands
