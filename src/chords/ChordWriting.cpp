// The write-chord dialogue: the column under the cursor becomes a new chord
// of the library under the name the user types.
#include "chords/ChordDatabase.h"
#include "chords/ChordShape.h"
#include "core/ScreenGeometry.h"
#include "editor/Editor.h"
#include "editor/Prompt.h"

namespace ChordDatabase {
namespace {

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
    const std::string shape = ChordShape::fromColumn(columnCells);
    Prompt::show(editor, " Chord = '" + columnText(columnCells) + "'");
    Prompt::show(editor, "[Length < 6]", lengthHintColumn);
    editor.screen.moveTo(Geometry::promptRow, nameQuestionColumn);
    editor.screen.write("Enter name for chord:");
    std::string name = Prompt::inputLine(editor, "");
    if (name.size() > longestName)
        name.resize(longestName);
    if (name.empty())
        return;
    appendChord(editor, {name, shape});
}

}  // namespace ChordDatabase
