/*
 * Changes the tab at the cursor or in bulk and keeps screen and undo history in step with it. Cell
 * writes go through `setCell`, which records the old text before replacing it. Edits at the cursor
 * write, draw, and only then move the cursor, because the cell is found from the cursor position.
 * Bulk edits are gathered as a list by `addChanges` and carried out by `writeAndShow`.
 */
#include "editor/TabEditing.h"

#include "core/CellIndex.h"
#include "core/ScreenGeometry.h"
#include "core/StaffReading.h"
#include "editor/CellRedraw.h"
#include "editor/Drawing.h"
#include "editor/Navigation.h"
#include "screen/Colour.h"

namespace TabEditing {
namespace {

// Sets the cursor column of all six strings of the staff under the cursor
// to `text` and shows `shown` there, in the colour in effect.
void setCursorColumn(Editor& editor, std::string_view text, std::string_view shown)
{
    const CursorCell cell = cellIndexAtCursor(editor.state);
    const int windowRow = Geometry::windowRowOf(editor.state.cursorRow);
    for (int string = 0; string < Tab::Strings; ++string) {
        setCell(editor, Tab::cellIndex(cell.staff, string, cell.column), text);
        editor.screen.moveTo(Geometry::rowOfString(windowRow, string), editor.state.cursorColumn);
        editor.screen.writeLine(shown);
    }
}

void eraseCell(Editor& editor)
{
    const CellIndex index = cellIndexAtCursor(editor.state).index;
    // `drawCell` is given only the index, so the dash is stored for it to draw and the cell
    // emptied afterwards. Within one open change the history joins both writes: a "7" is recorded
    // as going from "7" to empty.
    setCell(editor, index, "-");
    drawCell(editor, index);
    setCell(editor, index, "");
}

void advanceCursor(EditorState& state)
{
    if (state.cursorColumn < Geometry::lastCellColumn)
        ++state.cursorColumn;
}

bool atStartOfTab(const EditorState& state)
{
    return state.topStaff == 0 && !Geometry::inBottomWindow(state.cursorRow) &&
           state.cursorColumn == Geometry::firstCellColumn;
}

}  // namespace

void setCell(Editor& editor, CellIndex index, std::string_view text)
{
    TabCell& cell = editor.document[index];
    // Must come before the write, as `cell` still holds the old text here. If recording throws,
    // the cell stays unchanged.
    editor.undo.record(index, cell, text);
    cell = text;
}

void setMusic(Editor& editor, const Tuning& tuning, int tempo, const std::optional<TimeSignature>& timeSignature)
{
    TabDocument& document = editor.document;
    editor.undo.record({document.tuning, document.tempo, document.timeSignature}, {tuning, tempo, timeSignature});
    document.tuning = tuning;
    document.tempo = tempo;
    document.timeSignature = timeSignature;
}

void setMusic(Editor& editor, const Tuning& tuning, int tempo)
{
    setMusic(editor, tuning, tempo, editor.document.timeSignature);
}

// The old texts are read from the document, so call this before the new lines are written.
void addChanges(std::vector<UndoHistory::CellChange>& changes, const TabDocument& document, int staff,
                const StaffLines& lines)
{
    for (int string = 0; string < Tab::Strings; ++string) {
        for (int column = 0; column < Tab::Columns; ++column) {
            const CellIndex index = Tab::cellIndex(staff, string, column);
            if (lines[string][column] != document[index])
                changes.push_back({index, document[index], lines[string][column]});
        }
    }
}

void writeAndShow(Editor& editor, const std::vector<UndoHistory::CellChange>& changes)
{
    for (const UndoHistory::CellChange& change : changes)
        setCell(editor, change.index, change.after);
    CellRedraw::show(editor, changes);
}

void clearTab(Editor& editor)
{
    for (CellIndex index = 0; index < Tab::Cells; ++index) {
        // Empty cells are skipped, so the undo step holds only cells that had text.
        if (!editor.document[index].empty())
            setCell(editor, index, "");
    }
    // The time signature is passed explicitly, since the shorter form would keep the old one.
    setMusic(editor, Tuning{}, Tab::startTempo, std::nullopt);
}

void storeAtCursor(Editor& editor, std::string_view key)
{
    const CellIndex index = cellIndexAtCursor(editor.state).index;
    setCell(editor, index, key);
    drawCell(editor, index);
    if (!editor.state.chordMode)
        advanceCursor(editor.state);
}

void drawMeasureLine(Editor& editor)
{
    // Set first, because `setCursorColumn` writes in the colour in effect.
    editor.screen.setColour(Colour::BrightWhite);
    setCursorColumn(editor, "|", "|");
}

void eraseAtCursor(Editor& editor, AfterErase after)
{
    EditorState& state = editor.state;
    // A full measure line goes from all six strings at once; its cells become empty while dashes
    // are shown in their place.
    const CursorCell cursor = cellIndexAtCursor(state);
    if (StaffReading::isMeasureLine(editor.document, cursor.staff, cursor.column))
        setCursorColumn(editor, "", "-");
    else
        eraseCell(editor);
    if (after == AfterErase::MoveRight)
        advanceCursor(state);
}

void eraseBack(Editor& editor)
{
    EditorState& state = editor.state;
    // Without this return, the cursor would be put at the last column and the cell there erased.
    if (atStartOfTab(state))
        return;
    // Left would stay on the top window's staff here; Backspace goes back to
    // the staff before, which paging brings into the top window.
    if (!Geometry::inBottomWindow(state.cursorRow) && state.cursorColumn == Geometry::firstCellColumn) {
        Navigation::pageBack(editor);
        state.cursorColumn = Geometry::lastCellColumn;
    } else {
        Navigation::moveLeft(editor);
    }
    // The cursor already stands on the cell to erase, so it must not move again.
    eraseAtCursor(editor, AfterErase::Stay);
}

}  // namespace TabEditing
