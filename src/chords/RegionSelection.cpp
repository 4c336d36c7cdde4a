/*
 * Shows the user which columns a chord tool will read and takes a yes or no. confirmArea rewrites
 * the area's digits flashing, asks, and waits for a key; selectChordColumn calls it with a span of
 * one and returns the accepted cells. Both take the place from the editor's cursor, and a caller
 * using confirmArea directly must redraw the screen after a refusal too.
 */
#include "chords/RegionSelection.h"

#include <algorithm>
#include <string_view>

#include "core/CellIndex.h"
#include "core/ScreenGeometry.h"
#include "editor/CellRedraw.h"
#include "editor/Drawing.h"
#include "editor/Editor.h"
#include "editor/Prompt.h"
#include "editor/Wait.h"
#include "screen/Colour.h"
#include "screen/Flashing.h"

namespace RegionSelection {
namespace {

constexpr std::string_view question = " Is the correct area flashing? (Y/n)";

// The screen columns of the area, left to right.
struct Columns {
    int first;
    int last;
};

// The result may reach beyond the staff: with the cursor on the first cell column, a span of 3
// starts one column too far left. flashDigits clamps it before drawing.
Columns areaColumns(int cursorColumn, int columnSpan)
{
    switch (columnSpan) {
    case 1: return {cursorColumn, cursorColumn};
    case 2: return {cursorColumn, cursorColumn + 1};
    default: return {cursorColumn - 1, cursorColumn + 1};
    }
}

// Writes every digit the area shows again, flashing; a technique letter, a
// dash, a measure line or a border stays as it is.
void flashDigits(Editor& editor, int columnSpan)
{
    TextScreen& screen = editor.screen;
    const CursorCell cursor = cellIndexAtCursor(editor.state);
    const int windowRow = Geometry::windowRowOf(editor.state.cursorRow);
    const Columns area = areaColumns(editor.state.cursorColumn, columnSpan);
    for (int string = 0; string < Tab::Strings; ++string) {
        const int row = Geometry::rowOfString(windowRow, string);
        for (int column = std::max(area.first, Geometry::firstCellColumn);
             column <= std::min(area.last, Geometry::lastCellColumn); ++column) {
            // The character comes from the document, by staff, string and cell column, while row
            // and column are only where it is drawn.
            const unsigned char shown =
                CellRedraw::shownAt(editor.document, cursor.staff, string, Geometry::cellColumnOf(column)).byte;
            if (shown < '0' || shown > '9')
                continue;
            screen.moveTo(row, column);
            Flashing::start(screen, Colour::Yellow);
            screen.writeByte(shown);
            Flashing::stop(screen, Colour::Yellow);
            screen.writeLine();
        }
    }
}

}  // namespace

bool confirmArea(Editor& editor, int columnSpan, bool escapeCancels)
{
    flashDigits(editor, columnSpan);
    Prompt::show(editor, question);

    // Any key answers, a global one and one typed ahead too; Escape declines
    // where it cancels and is passed over elsewhere.
    KeyEvent key = Wait::nextKey(editor, Wait::everyKey);
    while (key == Key::Escape && !escapeCancels)
        key = Wait::nextKey(editor, Wait::everyKey);
    // Leaves with the question still on the screen; selectChordColumn, which lets Escape cancel,
    // redraws everything afterwards.
    if (key == Key::Escape)
        return false;
    Prompt::blank(editor, static_cast<int>(question.size()));
    editor.screen.writeLine();
    return key != Key::of('n');
}

std::optional<ColumnCells> selectChordColumn(Editor& editor)
{
    std::optional<ColumnCells> cells;
    if (confirmArea(editor, 1, true)) {
        const CursorCell cursor = cellIndexAtCursor(editor.state);
        cells.emplace();
        // Strings count from high E but ColumnCells from low E, so string 0 fills index 5.
        for (int string = 0; string < Tab::Strings; ++string)
            (*cells)[Tab::Strings - 1 - string] = editor.document[Tab::cellIndex(cursor.staff, string, cursor.column)];
    }
    // Runs for both answers, since the digits flash either way.
    restoreMainScreen(editor);
    return cells;
}

void restoreMainScreen(Editor& editor)
{
    redrawEditorScreen(editor);
}

}  // namespace RegionSelection
