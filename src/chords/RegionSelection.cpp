#include "chords/RegionSelection.h"

// Not written yet: the column is never offered, so nothing is selected.
namespace RegionSelection {
std::optional<ColumnCells> selectChordColumn(Editor&)
{
    return std::nullopt;
}
}  // namespace RegionSelection
