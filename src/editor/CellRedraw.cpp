/*
 * Redraws changed cells one by one where that is enough, and falls back to the whole screen where
 * a long text is involved. Changes on staves in neither window are skipped. Texts are drawn from
 * the document, so the changes must be written there before show is called.
 */
#include "editor/CellRedraw.h"

#include <algorithm>

#include "core/ScreenGeometry.h"
#include "editor/Drawing.h"
#include "screen/Colour.h"

namespace CellRedraw {
namespace {

int staffOf(CellIndex index)
{
    return index / Tab::CellsPerStaff;
}

bool isShown(const EditorState& state, CellIndex index)
{
    const int staff = staffOf(index);
    return staff == state.topStaff || staff == state.bottomStaff;
}

bool coversNext(std::string_view text)
{
    return text.size() > 1;
}

bool stringHoldsLongText(const TabDocument& document, CellIndex index)
{
    // Rounds down to the string's first cell: 500 - 500 % 68 = 476.
    const CellIndex first = index - index % Tab::CellsPerString;
    const auto begin = document.cells.begin() + first;
    return std::any_of(begin, begin + Tab::CellsPerString, coversNext);
}

bool needsWholeScreen(const Editor& editor, const UndoHistory::CellChange& change)
{
    // The old text counts too, since its extra characters may still stand on the screen over the
    // neighbouring places.
    return coversNext(change.before) || coversNext(change.after) ||
           stringHoldsLongText(editor.document, change.index);
}

// An empty cell shows the staff line's "-" in bright white.
void showCell(Editor& editor, CellIndex index)
{
    if (!editor.document[index].empty()) {
        drawCell(editor, index);
        return;
    }
    // Cell 500 is on staff 1: 500 % 408 = 92 gives string 1, and 500 % 68 gives column 24. In the
    // bottom window that is row 10, screen column 29.
    const int string = index % Tab::CellsPerStaff / Tab::CellsPerString;
    const int column = index % Tab::CellsPerString;
    const int windowRow = staffOf(index) == editor.state.bottomStaff ? Geometry::bottomWindowRow
                                                                     : Geometry::topWindowRow;
    editor.screen.setColour(Colour::BrightWhite);
    editor.screen.moveTo(Geometry::rowOfString(windowRow, string), Geometry::screenColumnOf(column));
    editor.screen.writeLine("-");
}

}  // namespace

void show(Editor& editor, const std::vector<UndoHistory::CellChange>& changes)
{
    // Drawing waits until every change has been checked, as a later one may still call for the
    // whole screen, which covers them all.
    std::vector<CellIndex> shown;
    for (const UndoHistory::CellChange& change : changes) {
        if (!isShown(editor.state, change.index))
            continue;
        if (needsWholeScreen(editor, change)) {
            redrawEditorScreen(editor);
            return;
        }
        shown.push_back(change.index);
    }
    for (const CellIndex index : shown)
        showCell(editor, index);
}

}  // namespace CellRedraw
