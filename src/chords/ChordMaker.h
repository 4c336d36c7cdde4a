#pragma once

#include <chrono>
#include <string>

struct Editor;

// The chord library's browser ("C"): a box of chord names over the staves,
// a flickering marker moved by the arrows, Enter to pick a chord or [Add],
// "d" to remove one, Escape to leave.
namespace ChordMaker {

// The marker's flicker: shown for the longer half, so that it is easy to
// follow. A key press cuts either half short.
constexpr std::chrono::milliseconds markerShown{300};
constexpr std::chrono::milliseconds markerHidden{120};

// Lets the user pick a stored chord; its name and shape are handed back, and
// chordSelection is its slot. Otherwise chordSelection is 0, and escPressed
// is set when the user left without asking to add a chord.
void runChordMaker(Editor& editor, std::string& name, std::string& shape);

// Puts the picked shape into the six cells of the cursor column, draws them
// and moves the cursor on one column whatever the chord mode.
void insertChord(Editor& editor, const std::string& shape);

}  // namespace ChordMaker
