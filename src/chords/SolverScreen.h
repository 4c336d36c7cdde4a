#pragma once

#include <string_view>
#include <vector>

#include "chords/Pitches.h"

class TextScreen;

// What the Chord Solver draws over rows 1..14: the box with the Notes row of
// the six strings, and the table of roots, their notes and the chords that
// fit them.
namespace SolverScreen {

// The magenta box, with the string letters on rows 12..14.
void drawBox(TextScreen& screen);

// The note of each sounding string under its letter, in yellow.
void drawNotes(TextScreen& screen, const Pitches::StringPitches& pitches);

// The table's heading and its six empty rows, in the colour in effect.
void drawTable(TextScreen& screen);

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
