#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/CompactCell.h"
#include "core/TabDocument.h"
#include "music/Song.h"

// One bar of tab: its notes placed on the sixteenth grid, a column a
// sixteenth note. A note off the grid (a triplet, a 32nd, a grace note)
// goes to the nearest column its string has free between its neighbours,
// so that no note is lost and none changes places with another; where two
// notes of a string cannot have columns of their own, or the marks around
// a note need more room than the columns up to the next note of its
// string (digits beside digits are read as one fret when the ones before
// them are not read whole: "57" is 57, "1210" is 12 and 10), the bar
// widens. The tab reads a column of nothing but second digits as no time,
// so a two-digit fret needs no room of its own; any other column added
// makes the notes after it later than they are.
namespace BarLayout {

constexpr int ticksPerColumn = Song::ticksPerQuarter / 4;

// A struck note as the tab writes it.
struct Written {
    int string = 0;      // 0 the top row, the highest string
    int tick = 0;        // from the bar's start; may lie before it or past its end
    std::string before;  // in the columns before the fret: "t", "/"
    std::string body;    // at the note's column: "7", "12", "x"
    std::string after;   // in the columns after it: "b9r7", "~", "h"
};

struct Placement {
    int width = 0;  // columns, without the measure line
    std::array<std::vector<CompactCell>, Tab::Strings> strings;  // `width` cells each
    std::vector<int> noteColumns;  // the column of each note's body, in the order given
    std::vector<int> slotColumns;  // the column of each sixteenth of the bar
    std::vector<std::size_t> moved;  // the notes off the grid, by their index
    // Every note stands at its time as the tab reads it: none moved, and
    // no column added that takes time (a column of second digits alone
    // takes none).
    bool inTime = true;
};

// `length` is the bar's length in ticks, from its time signature.
Placement place(const std::vector<Written>& notes, int length);

// The column nearest a time of the bar.
int columnAt(const Placement& placement, int tick);

}  // namespace BarLayout
