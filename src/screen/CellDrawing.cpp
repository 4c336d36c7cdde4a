/*
 * Turns a cell's running number into its staff, string and column by successive division, then
 * writes the cell's text at the matching screen place.
 */
#include "screen/CellDrawing.h"

#include "core/ScreenGeometry.h"
#include "screen/Colour.h"
#include "screen/TextScreen.h"

void drawCell(TextScreen& screen, const EditorState& state, const TabDocument& document, CellIndex index)
{
    const TabCell& text = document[index];
    if (text.empty())
        return;
    const int staff = index / Tab::CellsPerStaff;
    const int offset = index - staff * Tab::CellsPerStaff;
    const int string = offset / Tab::CellsPerString;
    const int column = offset - string * Tab::CellsPerString;
    // A staff other than bottomStaff lands in the top window, so the caller must pass cells of the
    // two visible staves only.
    const int windowRow = staff == state.bottomStaff ? Geometry::bottomWindowRow : Geometry::topWindowRow;

    screen.setColour(text == "-" ? Colour::BrightWhite : Colour::Yellow);
    screen.moveTo(Geometry::rowOfString(windowRow, string), Geometry::screenColumnOf(column));
    screen.writeLine(text);
    screen.setColour(Colour::BrightWhite);
}
