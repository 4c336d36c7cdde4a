/*
 * Brings changed cells to the screen one by one where that is enough, and redraws the whole screen
 * where it is not. `show` picks the changes on the two visible staves and hands each place to
 * `showPlace`, which draws what `shownAt` works out. The picture comes from the document, not from
 * the change records, so the document must already hold the new cells.
 */
#include "editor/CellRedraw.h"

#include <algorithm>

#include "core/ScreenGeometry.h"
#include "editor/Drawing.h"
#include "editor/Selection.h"
#include "screen/Colour.h"
#include "screen/Cp437.h"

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

// Looks through all 68 cells of the string the index lies in: index 500 is column 24, so the
// string starts at 476.
bool stringHoldsLongText(const TabDocument& document, CellIndex index)
{
    const CellIndex first = index - index % Tab::CellsPerString;
    const auto begin = document.cells.begin() + first;
    return std::any_of(begin, begin + Tab::CellsPerString, coversNext);
}

// The change's `before` is tested as well, since a long text that is now gone is no longer in the
// document but may still cover its neighbour on the screen.
bool needsWholeScreen(const Editor& editor, const UndoHistory::CellChange& change)
{
    return coversNext(change.before) || coversNext(change.after) ||
           stringHoldsLongText(editor.document, change.index);
}

constexpr TextScreen::Cell staffLine{'-', Colour::BrightWhite};

// A cell's text as the screen's bytes; plain ASCII, as nearly every cell
// is, stands for itself.
std::string asShown(const TabCell& cell)
{
    const bool ascii = std::all_of(cell.begin(), cell.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? cell : Cp437::fromUtf8(cell);
}

}  // namespace

TextScreen::Cell shownAt(const TabDocument& document, int staff, int string, int column)
{
    const TabCell& cell = document[Tab::cellIndex(staff, string, column)];
    if (!cell.empty()) {
        const std::string shown = asShown(cell);
        if (shown.empty())
            return staffLine;
        return {static_cast<unsigned char>(shown.front()),
                static_cast<unsigned char>(cell == "-" ? Colour::BrightWhite : Colour::Yellow)};
    }
    // Column 0 has no left neighbour; the index before it belongs to another string.
    if (column > 0) {
        const TabCell& before = document[Tab::cellIndex(staff, string, column - 1)];
        if (before.size() > 1) {
            const std::string shown = asShown(before);
            // Size is tested again after conversion, because one non-ASCII character takes several
            // bytes in the cell but may be a single byte on screen.
            if (shown.size() > 1)
                return {static_cast<unsigned char>(shown[1]), Colour::Yellow};
        }
    }
    return staffLine;
}

// The staff must be a visible one: whatever is not the bottom staff is drawn in the top window.
void showPlace(Editor& editor, int staff, int string, int column)
{
    TextScreen& screen = editor.screen;
    const TextScreen::Cell shown = shownAt(editor.document, staff, string, column);
    const int colour = screen.colour();
    const int windowRow = staff == editor.state.bottomStaff ? Geometry::bottomWindowRow : Geometry::topWindowRow;
    screen.moveTo(Geometry::rowOfString(windowRow, string), Geometry::screenColumnOf(column));
    screen.setColour(shown.colour);
    screen.setReverse(Selection::covers(editor, staff, column));
    screen.writeByte(shown.byte);
    screen.setReverse(false);
    screen.setColour(colour);
}

void show(Editor& editor, const std::vector<UndoHistory::CellChange>& changes)
{
    std::vector<CellIndex> shown;
    // Places are collected first, so none is drawn when a later change calls for the whole screen.
    for (const UndoHistory::CellChange& change : changes) {
        if (!isShown(editor.state, change.index))
            continue;
        if (needsWholeScreen(editor, change)) {
            redrawEditorScreen(editor);
            return;
        }
        shown.push_back(change.index);
    }
    // Index 500 is staff 1, string 92 / 68 = 1, column 24.
    for (const CellIndex index : shown)
        showPlace(editor, staffOf(index), index % Tab::CellsPerStaff / Tab::CellsPerString,
                  index % Tab::CellsPerString);
}

}  // namespace CellRedraw
