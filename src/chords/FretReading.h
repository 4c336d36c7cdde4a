#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/TabDocument.h"

// How the Chord Solver reads the fret on each string of the cursor column. A
// two-digit fret is written over two columns, so the solver tolerance lets it
// join the digit cells beside the column: 2 takes the column to the right,
// 3 the columns on both sides.
namespace FretReading {

constexpr int highestFret = 24;

// By solver string: 0 low E, 1 A, 2 D, 3 G, 4 B, 5 high E. Nothing where the
// string has no note.
using Frets = std::array<std::optional<int>, Tab::Strings>;

// The fret that a joined text begins with: its leading digits, when there
// are any and they make at most 24.
std::optional<int> fretOf(std::string_view text);

Frets readFrets(const TabDocument& document, int staff, int column, int tolerance);

}  // namespace FretReading
