#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "core/TimeSignature.h"
#include "core/Tuning.h"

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
constexpr std::size_t longestCell = 2;            // a work file's cell may hold two

constexpr CellIndex cellIndex(int staff, int string, int column)
{
    return staff * CellsPerStaff + string * CellsPerString + column;
}
}  // namespace Tab

namespace Tab {
// Beats a minute; a column is a sixteenth note at this tempo.
constexpr int startTempo = 120;
constexpr int minTempo = 20;
constexpr int maxTempo = 400;
}  // namespace Tab

// The whole piece being edited: 20 staves of six strings, 68 columns each,
// and what makes it music: the tuning with its capo, the tempo and the time
// signature chosen for the measures of its length (none: each measure's
// own, from its length).
struct TabDocument {
    std::array<TabCell, Tab::Cells> cells;
    Tuning tuning;
    int tempo = Tab::startTempo;
    std::optional<TimeSignature> timeSignature;

    TabCell& operator[](CellIndex index) { return cells[index]; }
    const TabCell& operator[](CellIndex index) const { return cells[index]; }

    // Empty cells, standard tuning without capo, the start tempo, no time
    // signature.
    void clear()
    {
        cells.fill(TabCell{});
        tuning = Tuning{};
        tempo = Tab::startTempo;
        timeSignature.reset();
    }

    // Anything was entered anywhere.
    bool holdsAnyNote() const
    {
        return std::any_of(cells.begin(), cells.end(), [](const TabCell& cell) { return !cell.empty(); });
    }

    // The last staff with anything entered; -1 when the tab is empty.
    int lastStaffInUse() const
    {
        for (int index = Tab::Cells - 1; index >= 0; --index)
            if (!cells[index].empty())
                return index / Tab::CellsPerStaff;
        return -1;
    }
};
