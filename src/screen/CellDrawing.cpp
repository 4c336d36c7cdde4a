#include "screen/CellDrawing.h"

#include "core/CellIndex.h"
#include "editor/Editor.h"
#include "screen/Colour.h"

namespace {

int firstRowOfWindow(bool bottomWindow)
{
    return bottomWindow ? 9 : 1;
}

void eraseMeasureLine(Editor& editor)
{
    const CursorCell cell = cellIndexAtCursor(editor.state);
    const int firstRow = firstRowOfWindow(editor.state.cursorRow >= 9);
    for (int string = 0; string < Tab::Strings; ++string) {
        editor.document[Tab::cellIndex(cell.staff, string, cell.column)].clear();
        editor.screen.moveTo(firstRow + string, editor.state.cursorColumn);
        editor.screen.writeLine("-");  // in the colour in effect
    }
}

void eraseCell(Editor& editor)
{
    const CellIndex index = cellIndexAtCursor(editor.state).index;
    editor.document[index].assign(1, '-');  // (assigning a literal trips a false -Wrestrict in GCC 12)
    drawCell(editor, index);
    editor.document[index].clear();
}

}  // namespace

void drawCell(Editor& editor, CellIndex index)
{
    const TabCell& text = editor.document[index];
    if (text.empty())
        return;
    const int staff = index / Tab::CellsPerStaff;
    const int offset = index - staff * Tab::CellsPerStaff;
    const int string = offset / Tab::CellsPerString;
    const int column = offset - string * Tab::CellsPerString;
    const int firstRow = firstRowOfWindow(staff == editor.state.bottomStaff);

    editor.screen.setColour(text == "-" ? Colour::BrightWhite : Colour::Yellow);
    editor.screen.moveTo(firstRow + string, 5 + column);
    editor.screen.writeLine(text);
    editor.screen.setColour(Colour::BrightWhite);
}

void eraseAtCursor(Editor& editor, std::string_view key)
{
    EditorState& state = editor.state;
    if (editor.screen.byteAt(state.cursorRow, state.cursorColumn) == '|')
        eraseMeasureLine(editor);
    else
        eraseCell(editor);
    if (key == " " && state.cursorColumn < 72)
        ++state.cursorColumn;
}
