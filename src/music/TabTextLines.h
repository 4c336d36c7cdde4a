#pragma once

#include <string>
#include <vector>

#include "music/TabLayout.h"

// The text items of a laid-out staff as the lines of text that stand over
// it: each line up to 72 characters, its fifth character over the staff's
// first cell, so that an item stands over its column. Sections and tempo
// changes come first, then the chord names on lines of their own (a chord
// line holds nothing but chord names), then beat texts and effects. An
// item goes on the first line of its group where it leaves a blank before
// it, a new line when none has room; one running past the line's end is
// cut there, and no line ends in a blank.
namespace TabTextLines {

constexpr int width = 72;
constexpr int firstCell = 4;  // the place in a line over the staff's first cell

std::vector<std::string> linesOf(const TabLayout::Staff& staff);

}  // namespace TabTextLines
