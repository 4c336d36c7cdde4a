#pragma once

#include <chrono>
#include <string>

#include "chords/ChordDatabase.h"

struct Editor;

// The chord library's browser ("C"): a box of chord names over the staves,
// a flickering marker moved by the arrows, Enter to pick a chord or [Add],
// "d" to remove one, Escape to leave.
namespace ChordMaker {

// The marker's flicker: shown for the longer half, so that it is easy to
// follow. A key press cuts either half short.
constexpr std::chrono::milliseconds markerShown{300};
constexpr std::chrono::milliseconds markerHidden{120};

// How the user left the list: with a stored chord, asking to add the cursor
// column as a new chord, or with nothing (Escape, or a removal declined).
struct Choice {
    enum class Kind { Chord, Add, Cancelled };
    Kind kind = Kind::Cancelled;
    ChordRecord chord;  // the picked chord's name and shape, for Kind::Chord
};

// Lets the user pick a stored chord, remove chords, or ask for [Add].
Choice runChordMaker(Editor& editor);

// Puts the picked chord's shape into the six cells of the cursor column,
// draws them and moves the cursor on one column whatever the chord mode. In
// a tab tuned otherwise than standard, the shape is first fitted to the
// tuning (ShapeFitting), and row 23 says so ("G5 fitted to drop D") until the
// next key, which then acts as usual.
void insertChord(Editor& editor, const ChordRecord& chord);

}  // namespace ChordMaker
