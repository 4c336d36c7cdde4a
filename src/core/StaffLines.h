#pragma once

#include <array>
#include <vector>

#include "core/TabDocument.h"

// The six strings of a staff, or of some of its columns: the cells of each
// string from left to right, string 0 (high E) first. Also what "c" and "x"
// keep for "i".
using StaffLines = std::array<std::vector<TabCell>, Tab::Strings>;

namespace Tab {

// The cells of `width` columns of the staff from `column` on.
inline StaffLines linesOf(const TabDocument& document, int staff, int column = 0, int width = Columns)
{
    StaffLines lines;
    for (int string = 0; string < Strings; ++string) {
        const auto first = document.cells.begin() + cellIndex(staff, string, column);
        lines[string].assign(first, first + width);
    }
    return lines;
}

inline int widthOf(const StaffLines& lines)
{
    return static_cast<int>(lines[0].size());
}

}  // namespace Tab
