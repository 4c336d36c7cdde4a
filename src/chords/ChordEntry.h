#pragma once

#include <array>
#include <optional>
#include <string_view>

struct Editor;

// Typing a chord in one go ("k"): a shape from the low E string to the high
// E string, written into the cursor column.
namespace ChordEntry {

// The fret of each string, low E first; nothing for a string not played.
using Shape = std::array<std::optional<int>, 6>;

// Reads an answer: six characters ("x32010"), or six items separated by
// blanks or dashes ("8 10 10 9 8 8", "x-x-12-14-12-x"). "x" or "-" is a
// string not played; a fret is 0 to 24. Nothing for any other answer.
std::optional<Shape> shapeOf(std::string_view answer);

// Asks "Enter Chord" and writes the shape into the cursor column of the
// staff under the cursor: a chord with a two-digit fret takes the next
// column too, the other strings' cells there empty. It takes it only where
// it holds nothing or the second digits of the chord it replaces; else row
// 23 says "No room for a two-digit fret" and nothing changes. A two-digit
// fret it writes over is cleared whole, both its columns. The cursor
// moves past the chord unless chord mode is on. A wrong answer is shown
// until the next key; an empty one does nothing.
void enterChord(Editor& editor);

}  // namespace ChordEntry
