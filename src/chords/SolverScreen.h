#pragma once

#include <string_view>
#include <vector>

#include "chords/Pitches.h"
#include "core/Tuning.h"

class TextScreen;

// What the Chord Solver draws over rows 1..14: the box with the Notes row of
// the six strings, and the table of roots, their notes and the chords that
// fit them.
namespace SolverScreen {

// The magenta box, with the names of the tuning's strings, low to high, on
// row 12 above the Notes row.
void drawBox(TextScreen& screen, const Tuning& tuning);

// The note of each sounding string under its letter, in yellow.
void drawNotes(TextScreen& screen, const Pitches::StringPitches& pitches);

// The table's heading and its six empty rows, in the colour in effect.
void drawTable(TextScreen& screen);

// Below the table, in bright white: "Capo 2: " and the names of the chord
// under the capo ("C shape, sounds D").
void drawCapoLine(TextScreen& screen, int capo, std::string_view names);

// The table row of the root-th distinct pitch (0 the lowest).
int tableRow(int rootPlace);

// The root's name, and its notes from the root up, wrapping round, each
// with its interval: "E(1),G(b3),C(b6)".
void drawRootAndNotes(TextScreen& screen, int row, int root, const std::vector<int>& distinctPitches);

// The "Possible Chords" of one row, written as the chart is read.
class ChordList {
public:
    ChordList(TextScreen& screen, int row, int root);
    // Lists root + name when it fits before the box's frame; a name that
    // does not fit is left out.
    void add(std::string_view name);
    // Takes back the comma after the last chord listed.
    void finish();

private:
    TextScreen& screen_;
    int root_;
};

}  // namespace SolverScreen
