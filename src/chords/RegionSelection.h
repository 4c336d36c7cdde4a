#pragma once

#include <array>
#include <optional>

#include "core/TabDocument.h"

struct Editor;

// The six cells of one column, from the low E string up to the high E string.
using ColumnCells = std::array<TabCell, Tab::Strings>;

// Lets the user confirm the area under the cursor that a chord tool reads.
namespace RegionSelection {
// The cells of the cursor column when the user accepts it; nothing when the
// user declines, which also sets escPressed.
std::optional<ColumnCells> selectChordColumn(Editor& editor);
}  // namespace RegionSelection
