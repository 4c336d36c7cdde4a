// The write-chord dialogue: the column under the cursor becomes a new chord
// of the library under the name the user types.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "chords/ChordDatabase.h"
#include "chords/ChordShape.h"
#include "chords/ShapeFitting.h"
#include "core/CellIndex.h"
#include "core/ScreenGeometry.h"
#include "editor/Editor.h"
#include "editor/Prompt.h"
#include "files/WrittenReport.h"
#include "screen/Colour.h"

namespace ChordDatabase {
namespace {

constexpr std::string_view lengthHint = "[Length < 6]";
constexpr int lengthHintColumn = 63;
constexpr int nameQuestionColumn = 22;

// The column as a chord is written, low string first: each string's first
// character, "x" for one not played ("x02210").
std::string shownShape(const ColumnCells& cells)
{
    std::string text;
    for (const TabCell& cell : cells)
        text += cell.empty() ? 'x' : cell.front();
    return text;
}

// The cells the library stores for the cursor column, or why it cannot
// store them. The library holds shapes of standard tuning: in another the
// column is stored as the shape that sounds the same there.
std::variant<ColumnCells, std::string_view> cellsToStore(const Editor& editor, const ColumnCells& columnCells)
{
    const CursorCell cursor = cellIndexAtCursor(editor.state);
    if (const auto refusal = ChordShape::refusalFor(editor.document, cursor.staff, cursor.column))
        return *refusal;
    if (editor.document.tuning.isStandard())
        return columnCells;
    return ShapeFitting::toStandard(columnCells, editor.document.tuning);
}

}  // namespace

void writeChordFromTab(Editor& editor, const ColumnCells& columnCells)
{
    const auto toStore = cellsToStore(editor, columnCells);
    if (const auto* refusal = std::get_if<std::string_view>(&toStore)) {
        editor.screen.setColour(Colour::BrightWhite);
        Prompt::showUntilKey(editor, *refusal, Prompt::AfterMessage::Nothing);
        return;
    }
    const ColumnCells& stored = std::get<ColumnCells>(toStore);
    Prompt::show(editor, " Chord = '" + shownShape(columnCells) + "'");
    Prompt::show(editor, lengthHint, lengthHintColumn);
    editor.screen.moveTo(Geometry::promptRow, nameQuestionColumn);
    editor.screen.write("Enter name for chord:");
    // Escape is still on from the area question: it cancels the name too.
    std::optional<std::string> typed = Prompt::inputLineOrEscape(editor, "");
    // The hint is over once the name is typed; a failure report that follows
    // clears only the texts left of it.
    Prompt::blank(editor, static_cast<int>(lengthHint.size()), lengthHintColumn);
    if (!typed)
        return;
    std::string name = std::move(*typed);
    if (name.size() > longestName)
        name.resize(longestName);
    if (name.empty())
        return;
    const FileSystem::Written written = appendChord(editor, {name, ChordShape::fromColumn(stored)});
    if (editor.document.tuning.isStandard()) {
        WrittenReport::showUnconfirmed(editor, "Chord " + name + " stored", written, Prompt::AfterMessage::ActsAsUsual);
        return;
    }
    Prompt::blank(editor, Geometry::promptStepWidth);
    Prompt::showUntilKey(editor,
                         WrittenReport::text(name + " stored as " + shownShape(stored) + " in standard tuning", written),
                         Prompt::AfterMessage::ActsAsUsual);
}

}  // namespace ChordDatabase
