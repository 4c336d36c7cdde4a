#pragma once

#include <algorithm>
#include <array>
#include <string>

// One position of the tab: what was typed there, normally one character and
// never more than two (`Tab::longestCell`). The empty text means nothing was
// entered; it shows as the staff line's "-".
using TabCell = std::string;

// staff x 408 + string x 68 + column: staff 0..19, string 0 (high E, the top
// screen row) to 5 (low E), column 0..67.
using CellIndex = int;

namespace Tab {
constexpr int Staves = 20;
constexpr int Strings = 6;
constexpr int Columns = 68;
constexpr int CellsPerString = Columns;
constexpr int CellsPerStaff = Strings * Columns;  // 408
constexpr int Cells = Staves * CellsPerStaff;     // 8160
constexpr std::size_t longestCell = 2;            // an extended key typed freely

constexpr CellIndex cellIndex(int staff, int string, int column)
{
    return staff * CellsPerStaff + string * CellsPerString + column;
}
}  // namespace Tab

// The whole piece being edited: 20 staves of six strings, 68 columns each.
struct TabDocument {
    std::array<TabCell, Tab::Cells> cells;

    TabCell& operator[](CellIndex index) { return cells[index]; }
    const TabCell& operator[](CellIndex index) const { return cells[index]; }

    void clear() { cells.fill(TabCell{}); }

    // Anything was entered anywhere.
    bool holdsAnyNote() const
    {
        return std::any_of(cells.begin(), cells.end(), [](const TabCell& cell) { return !cell.empty(); });
    }
};
