#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chords/RegionSelection.h"
#include "core/TabDocument.h"

// A stored chord's shape: one character for each string, from the low E
// string (the bottom line of a staff) up to the high E string, each followed
// by a blank filler, so that it reads like "  3 2 0 1 0 ".
namespace ChordShape {

// The shape of a column of cells, low E first. An empty cell is a blank;
// a cell of several characters gives its first.
std::string fromColumn(const ColumnCells& cells);

// What the shape puts into the cell of a string (0 high E .. 5 low E): its
// character there, or the empty text for a blank or a shape too short.
TabCell cellFor(const std::string& shape, int string);

inline constexpr std::string_view fretAboveNine = "Chord shapes hold frets 0 to 9";
inline constexpr std::string_view noNotes = "No notes in this column";

// Why the column (0..67) of a staff cannot be a shape, which holds one
// character a string: a fret of two digits on a string (StaffReading: its
// first or its second digit in the column), or no fret at all. Nothing when
// it can.
std::optional<std::string_view> refusalFor(const TabDocument& document, int staff, int column);

}  // namespace ChordShape
