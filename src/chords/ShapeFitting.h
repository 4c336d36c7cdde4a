#pragma once

#include <string_view>
#include <variant>

#include "chords/RegionSelection.h"
#include "core/Tuning.h"

// The chord library holds shapes of standard tuning. Into a tab tuned
// otherwise a shape is fitted so that it sounds as its name, and a column of
// such a tab is stored as the shape that sounds the same in standard tuning.
// Cells run low string first, as ColumnCells do; a cell that begins with a
// digit is that fret (a shape holds 0 to 9 on a string), any other cell is no
// note and stays as it is. The capo plays no part: a shape is fingered from
// it, wherever it is.
namespace ShapeFitting {

constexpr int highestFret = 9;

// The shape in `tuning`, on the same strings: the frets that sound every
// note of the chord over the shape's own bass note, as near as they can be to
// where each string's note stands now. A string is left unplayed only where
// that serves the chord better (none of its frets 0 to 9 sounds a note of
// it, or the bass would be wrong). Each string's four nearest frets that
// sound a note of the chord are tried.
ColumnCells fitted(const ColumnCells& shape, const Tuning& tuning);

inline constexpr std::string_view needsFretBelowNut = "Standard tuning would need a fret below 0";
inline constexpr std::string_view needsFretAboveNine = "Standard tuning would need a fret above 9";

// The shape of standard tuning whose strings sound the pitches the column
// sounds in `tuning`, or why there is none.
std::variant<ColumnCells, std::string_view> toStandard(const ColumnCells& column, const Tuning& tuning);

}  // namespace ShapeFitting
