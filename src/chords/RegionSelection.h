#pragma once

#include <array>
#include <optional>

#include "core/TabDocument.h"

struct Editor;

// The six cells of one column, from the low E string up to the high E string.
using ColumnCells = std::array<TabCell, Tab::Strings>;

// Lets the user confirm the area under the cursor that a chord tool reads.
namespace RegionSelection {

// Makes the digits of the area blink (1: the cursor column; 2: it and the
// next; 3: the columns on both sides too) and asks whether it is right. Any
// key answers, one typed ahead too; only "n" declines, and with
// `escapeCancels` Escape as well, which is passed over otherwise. Afterwards
// the digits still blink: the caller ends with restoreMainScreen.
bool confirmArea(Editor& editor, int columnSpan, bool escapeCancels);

// The cells of the cursor column when the user accepts it; nothing when the
// user declines.
std::optional<ColumnCells> selectChordColumn(Editor& editor);

// Draws the main screen and both visible staves again.
void restoreMainScreen(Editor& editor);

}  // namespace RegionSelection
