/*
 * Compares the editor's state with what a test expects after an edit or undo. The checks use
 * EXPECT macros, so one call can report several differences and the test still goes on.
 */
#include "support/EditChecks.h"

#include <gtest/gtest.h>

#include "core/ScreenGeometry.h"
#include "editor/Drawing.h"
#include "support/Golden.h"

void expectStavesAsRedrawn(Harness& harness)
{
    TextScreen redrawn;
    redrawEditorScreen(redrawn, harness.state(), harness.editor().document);
    // A copy, so blanking rows below leaves the harness's own screen as it was.
    TextScreen shown = harness.screen();
    // Only the staves count: the prompt row and the box below may differ.
    for (int row = Geometry::bottomWindowLastRow + 1; row <= TextScreen::Rows; ++row) {
        // Rows below the staves are blanked on both screens. A blank renders as '.' in the colour
        // block whatever its colour, so these rows add no colour difference.
        for (int column = 1; column <= TextScreen::Columns; ++column) {
            shown.moveTo(row, column);
            shown.writeByte(' ');
            redrawn.moveTo(row, column);
            redrawn.writeByte(' ');
        }
    }
    const Golden::Part part = Golden::Part::TextAndColours;
    EXPECT_EQ(Golden::difference(Golden::render(redrawn, part), Golden::render(shown, part)), "");
}

void expectPlace(Harness& harness, const UndoHistory::Place& place)
{
    EXPECT_EQ(harness.state().cursorRow, place.row);
    EXPECT_EQ(harness.state().cursorColumn, place.column);
    EXPECT_EQ(harness.state().topStaff, place.topStaff);
    EXPECT_EQ(harness.state().bottomStaff, place.topStaff + 1);
}

void expectTab(Harness& harness, const std::map<CellIndex, std::string>& cells)
{
    for (CellIndex index = 0; index < Tab::Cells; ++index) {
        const auto found = cells.find(index);
        // An expected cell holding "" means the same as one left out of the map.
        EXPECT_EQ(harness.editor().document[index], found == cells.end() ? "" : found->second) << "cell " << index;
    }
}
