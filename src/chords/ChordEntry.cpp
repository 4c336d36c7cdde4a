#include "chords/ChordEntry.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/CellIndex.h"
#include "core/ScreenGeometry.h"
#include "core/StaffLines.h"
#include "core/StaffReading.h"
#include "editor/Editor.h"
#include "editor/Prompt.h"
#include "editor/TabEditing.h"

namespace ChordEntry {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool notPlayed(std::string_view item)
{
    return item == "x" || item == "X" || item == "-";
}

// One string's item: a fret, or a string not played; `valid` false when the
// item is neither.
struct Item {
    bool valid;
    std::optional<int> fret;
};

Item itemOf(std::string_view item)
{
    if (notPlayed(item))
        return {true, std::nullopt};
    if (item.empty() || item.size() > 2 || !std::all_of(item.begin(), item.end(), isDigit))
        return {false, std::nullopt};
    const int fret = std::stoi(std::string(item));
    return {fret <= StaffReading::highestFret, fret};
}

// The items between blanks; inside a blank-separated word, dashes separate
// items too, and a lone dash is a string not played.
std::vector<std::string_view> itemsOf(std::string_view answer)
{
    std::vector<std::string_view> items;
    std::size_t at = 0;
    while (at < answer.size()) {
        if (answer[at] == ' ') {
            ++at;
            continue;
        }
        // The last word has no blank after it, so find gives npos and the minimum brings that back
        // to the end of the answer.
        const std::size_t end = std::min(answer.find(' ', at), answer.size());
        const std::string_view word = answer.substr(at, end - at);
        if (word == "-") {
            items.push_back(word);
        } else {
            // Each dash ends an item, even an empty one: "3--2" gives "3", "" and "2", and itemOf
            // refuses the empty one. So a string not played has to be an "x" when dashes separate
            // the items.
            std::size_t from = 0;
            for (;;) {
                const std::size_t dash = word.find('-', from);
                items.push_back(word.substr(from, dash == std::string_view::npos ? std::string_view::npos : dash - from));
                if (dash == std::string_view::npos)
                    break;
                from = dash + 1;
            }
        }
        at = end;
    }
    return items;
}

// How many columns a chord takes: two when a fret has two digits.
int widthOf(const Shape& shape)
{
    // One fret of 10 or more widens the chord for all six strings; strings not played have no say.
    return std::any_of(shape.begin(), shape.end(), [](const std::optional<int>& fret) { return fret && *fret >= 10; })
               ? 2
               : 1;
}

// The chord may take the column after the cursor's on every string where
// it holds nothing, or the second digit of a fret of the column: the chord
// it replaces.
bool roomFor(const StaffReading::Staff& reading, int column, int width)
{
    if (column + width > Tab::Columns)
        return false;
    if (width == 1)
        return true;
    for (int string = 0; string < Tab::Strings; ++string) {
        const StaffReading::Kind next = reading.at(string, column + 1).kind;
        if (next != StaffReading::Kind::Empty && next != StaffReading::Kind::SecondDigit)
            return false;
    }
    return true;
}

void writeChord(Editor& editor, const Shape& shape)
{
    const CursorCell cursor = cellIndexAtCursor(editor.state);
    const int width = widthOf(shape);
    const StaffReading::Staff reading = StaffReading::read(editor.document, cursor.staff);
    if (!roomFor(reading, cursor.column, width)) {
        Prompt::showUntilKey(editor, "No room for a two-digit fret", Prompt::AfterMessage::ActsAsUsual);
        return;
    }
    StaffLines lines = Tab::linesOf(editor.document, cursor.staff);
    for (int string = 0; string < Tab::Strings; ++string) {
        // A two-digit fret the chord writes over goes whole: no digit of it
        // stays beside the chord.
        if (reading.at(string, cursor.column).kind == StaffReading::Kind::SecondDigit)
            lines[string][cursor.column - 1].clear();
        if (cursor.column + 1 < Tab::Columns &&
            reading.at(string, cursor.column + 1).kind == StaffReading::Kind::SecondDigit)
            lines[string][cursor.column + 1].clear();
        // The shape runs from the low E string, the staff's bottom line.
        const std::optional<int>& fret = shape[Tab::Strings - 1 - string];
        const std::string digits = fret ? std::to_string(*fret) : std::string();
        for (int i = 0; i < width; ++i)
            lines[string][cursor.column + i] = i < static_cast<int>(digits.size()) ? TabCell(1, digits[i]) : TabCell{};
    }
    std::vector<UndoHistory::CellChange> changes;
    TabEditing::addChanges(changes, editor.document, cursor.staff, lines);
    TabEditing::writeAndShow(editor, changes);
    if (!editor.state.chordMode)
        editor.state.cursorColumn = std::min(editor.state.cursorColumn + width, Geometry::lastCellColumn);
}

}  // namespace

std::optional<Shape> shapeOf(std::string_view answer)
{
    std::vector<std::string_view> items;
    // Here a dash is a string not played, not a separator: "8-10-9" is read as the six items 8, -,
    // 1, 0, - and 9. Two-digit frets therefore need an answer of another length or one with
    // blanks.
    if (answer.size() == Tab::Strings && answer.find(' ') == std::string_view::npos) {
        for (std::size_t i = 0; i < answer.size(); ++i)
            items.push_back(answer.substr(i, 1));
    } else {
        items = itemsOf(answer);
    }
    if (items.size() != Tab::Strings)
        return std::nullopt;
    Shape shape;
    for (int string = 0; string < Tab::Strings; ++string) {
        const Item item = itemOf(items[string]);
        if (!item.valid)
            return std::nullopt;
        shape[string] = item.fret;
    }
    return shape;
}

void enterChord(Editor& editor)
{
    editor.screen.moveTo(Geometry::promptRow, 1);
    const std::optional<std::string> answer = Prompt::inputLineOrEscape(editor, "Enter Chord");
    // A long answer runs on below the prompt row; the input ends on the row after it.
    const int rowsTyped = std::max(1, editor.screen.cursorRow() - Geometry::promptRow);
    Prompt::blank(editor, rowsTyped * TextScreen::Columns);
    if (!answer || answer->empty())
        return;
    if (const std::optional<Shape> shape = shapeOf(*answer))
        writeChord(editor, *shape);
    else
        Prompt::showUntilKey(editor, "Enter six frets, low E first", Prompt::AfterMessage::ActsAsUsual);
}

}  // namespace ChordEntry
