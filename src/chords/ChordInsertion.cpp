// Inserting a chord picked in the Chord Maker into the cursor column.
#include "chords/ChordMaker.h"
#include "chords/ChordShape.h"
#include "chords/ShapeFitting.h"
#include "core/CellIndex.h"
#include "core/ScreenGeometry.h"
#include "editor/Editor.h"
#include "editor/Prompt.h"
#include "editor/TabEditing.h"
#include "screen/Colour.h"

namespace ChordMaker {
namespace {

// One column on; from the last column of the top window to the first of
// the bottom window, and in the bottom window back to the column before.
void moveOn(EditorState& state)
{
    if (state.cursorColumn < Geometry::lastCellColumn) {
        ++state.cursorColumn;
        return;
    }
    if (Geometry::inBottomWindow(state.cursorRow)) {
        state.cursorColumn = Geometry::lastCellColumn - 1;
        return;
    }
    state.cursorColumn = Geometry::firstCellColumn;
    state.cursorRow += Geometry::bottomWindowRow - Geometry::topWindowRow;
}

}  // namespace

void insertChord(Editor& editor, const ChordRecord& chord)
{
    const Tuning& tuning = editor.document.tuning;
    ColumnCells cells;
    for (int string = 0; string < Tab::Strings; ++string)
        cells[Tab::Strings - 1 - string] = ChordShape::cellFor(chord.shape, string);
    const bool fitting = !tuning.isStandard();
    if (fitting)
        cells = ShapeFitting::fitted(cells, tuning);

    EditorState& state = editor.state;
    TextScreen& screen = editor.screen;
    const CursorCell cursor = cellIndexAtCursor(state);
    const int windowRow = Geometry::windowRowOf(state.cursorRow);
    for (int string = Tab::Strings - 1; string >= 0; --string) {
        const TabCell& cell = cells[Tab::Strings - 1 - string];
        TabEditing::setCell(editor, Tab::cellIndex(cursor.staff, string, cursor.column), cell);
        screen.moveTo(Geometry::rowOfString(windowRow, string), state.cursorColumn);
        screen.setColour(cell.empty() ? Colour::BrightWhite : Colour::Yellow);
        screen.writeLine(cell.empty() ? "-" : cell);
    }
    moveOn(state);
    if (fitting) {
        screen.setColour(Colour::BrightWhite);
        Prompt::showUntilKey(editor, chord.name + " fitted to " + Tunings::nameOf(tuning),
                             Prompt::AfterMessage::ActsAsUsual);
    }
}

}  // namespace ChordMaker
