// The write-chord dialogue: the column under the cursor becomes a new chord
// of the library under the name the user types.
#include <optional>
#include <string_view>

#include "chords/ChordDatabase.h"
#include "chords/ChordShape.h"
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

std::string columnText(const ColumnCells& cells)
{
    std::string text;
    for (const TabCell& cell : cells)
        text += cell;
    return text;
}

}  // namespace

void writeChordFromTab(Editor& editor, const ColumnCells& columnCells)
{
    const CursorCell cursor = cellIndexAtCursor(editor.state);
    if (const auto refusal = ChordShape::refusalFor(editor.document, cursor.staff, cursor.column)) {
        editor.screen.setColour(Colour::BrightWhite);
        Prompt::showUntilKey(editor, *refusal, Prompt::AfterMessage::Nothing);
        return;
    }
    const std::string shape = ChordShape::fromColumn(columnCells);
    Prompt::show(editor, " Chord = '" + columnText(columnCells) + "'");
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
    const FileSystem::Written written = appendChord(editor, {name, shape});
    WrittenReport::showUnconfirmed(editor, "Chord " + name + " stored", written, Prompt::AfterMessage::ActsAsUsual);
}

}  // namespace ChordDatabase
