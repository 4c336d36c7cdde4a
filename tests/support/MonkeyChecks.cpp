/*
 * Judges the editor at rest and names the first fault found, as text whose leading words tell the
 * check. The plain state comes first: the cursor, then the pair of staves, then the cells. Only
 * then is the staff area drawn afresh into a separate screen and compared, cell by cell, with the
 * one the editor shows. The editor is taken as const throughout, so a check leaves its screen and
 * tab as they were.
 */
#include "support/MonkeyChecks.h"

#include "core/ScreenGeometry.h"
#include "editor/Editor.h"
#include "editor/Selection.h"
#include "screen/MainScreen.h"
#include "support/Fixtures.h"
#include "support/MonkeyViews.h"

namespace Monkey {
namespace {

constexpr std::size_t longestCell = 3;

bool onACell(const EditorState& state)
{
    const int row = state.cursorRow;
    const bool inWindow = (row >= Geometry::topWindowRow && row <= Geometry::topWindowLastRow) ||
                          (row >= Geometry::bottomWindowRow && row <= Geometry::bottomWindowLastRow);
    return inWindow && state.cursorColumn >= Geometry::firstCellColumn &&
           state.cursorColumn <= Geometry::lastCellColumn;
}

bool shortPrintable(const TabCell& cell)
{
    if (cell.size() > longestCell)
        return false;
    // Read as unsigned, so that bytes from 128 up fall to the upper bound even where char is
    // signed.
    for (unsigned char byte : cell)
        if (byte < 32 || byte > 126)
            return false;
    return true;
}

std::string cellFault(const TabDocument& document)
{
    for (CellIndex index = 0; index < Tab::Cells; ++index)
        if (!document[index].empty() && !shortPrintable(document[index]))
            return "cell: cell " + std::to_string(index) + " holds \"" + document[index] + "\"";
    return {};
}

// A blank's colour cannot be seen; a measure line and the dashes of an
// erased one keep the colour they were drawn in, which a redraw does not
// repeat.
bool colourMatters(unsigned char shown)
{
    return shown != ' ' && shown != '-' && shown != '|';
}

// A selected cell shows in reverse video, which a redraw leaves out.
bool shownSelected(const Editor& editor, int row, int column)
{
    // Between the windows and outside the cell columns there is no tab cell to ask the selection
    // about.
    if (row > Geometry::topWindowLastRow && row < Geometry::bottomWindowRow)
        return false;
    if (column < Geometry::firstCellColumn || column > Geometry::lastCellColumn)
        return false;
    const int staff = Geometry::inBottomWindow(row) ? editor.state.bottomStaff : editor.state.topStaff;
    return Selection::covers(editor, staff, Geometry::cellColumnOf(column));
}

// The staff rows as a redraw shows them, compared with the screen's: no
// box is left over them, not even by a failure report.
std::string staffAreaFault(const Editor& editor)
{
    TextScreen redrawn;
    redrawEditorScreen(redrawn, editor.state, editor.document);
    for (int row = Geometry::popupFirstRow; row <= Geometry::popupLastRow; ++row)
        for (int column = 1; column <= TextScreen::Columns; ++column) {
            const TextScreen::Cell& shown = editor.screen.at(row, column);
            const TextScreen::Cell& expected = redrawn.at(row, column);
            // A wrong character is reported with both whole rows, before the colour or reverse
            // video of the same cell is looked at.
            if (shown.byte != expected.byte)
                return "staff area: row " + std::to_string(row) + " shows\n  |" + editor.screen.rowText(row) +
                       "|\nwhere a redraw shows\n  |" + redrawn.rowText(row) + "|";
            if (colourMatters(expected.byte) && shown.colour != expected.colour)
                return "staff colour: row " + std::to_string(row) + ", column " + std::to_string(column) +
                       " in colour " + std::to_string(shown.colour) + " where a redraw has " +
                       std::to_string(expected.colour);
            // Reverse video is right where the redraw has it or the cell is selected, so a missing
            // highlight and a stray one are both faults.
            if (shown.reverse != (expected.reverse || shownSelected(editor, row, column)))
                return "staff area: row " + std::to_string(row) + ", column " + std::to_string(column) +
                       (shown.reverse ? " in reverse video where a redraw has none" : " not in reverse video");
        }
    return {};
}

}  // namespace

std::string faultBetweenPasses(const Editor& editor)
{
    const EditorState& state = editor.state;
    if (!onACell(state))
        return "cursor: row " + std::to_string(state.cursorRow) + ", column " + std::to_string(state.cursorColumn);
    // With 20 staves the top one may be 0 to 18, since the bottom one is the next. This stands
    // before the redraw, which draws from the same state.
    if (state.topStaff < 0 || state.bottomStaff != state.topStaff + 1 || state.bottomStaff >= Tab::Staves)
        return "staves: top " + std::to_string(state.topStaff) + ", bottom " + std::to_string(state.bottomStaff);
    if (std::string fault = cellFault(editor.document); !fault.empty())
        return fault;
    return staffAreaFault(editor);
}

std::string checkOf(const std::string& fault)
{
    // "cell: cell 12 holds ..." gives "cell"; without a colon find returns npos and the whole text
    // comes back.
    return fault.substr(0, fault.find(':'));
}

}  // namespace Monkey
