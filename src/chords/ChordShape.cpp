/*
 * Converts a column of cells to the text the chord library keeps, and back. Cells arrive low E
 * first while strings are numbered from high E, so positionOf joins the two orders. Call
 * refusalFor before fromColumn, which would cut fret 12 down to "1".
 */
#include "chords/ChordShape.h"

#include "core/StaffReading.h"

namespace ChordShape {
namespace {

constexpr char notPlayed = ' ';
constexpr char filler = ' ';

// String s stands at position 2 x (5 - s) + 1, counted from 1.
constexpr std::size_t positionOf(int string)
{
    // Low E (5) gives index 0 and high E (0) gives 10; the odd indexes hold fillers.
    return static_cast<std::size_t>(2 * (Tab::Strings - 1 - string));
}

}  // namespace

std::optional<std::string_view> refusalFor(const TabDocument& document, int staff, int column)
{
    const StaffReading::Staff reading = StaffReading::read(document, staff);
    bool anyFret = false;
    for (int string = 0; string < Tab::Strings; ++string) {
        const StaffReading::Meaning& cell = reading.at(string, column);
        if (cell.kind == StaffReading::Kind::SecondDigit || (cell.kind == StaffReading::Kind::Fret && cell.digits > 1))
            return fretAboveNine;
        anyFret = anyFret || cell.kind == StaffReading::Kind::Fret;
    }
    if (!anyFret)
        return noNotes;
    return std::nullopt;
}

std::string fromColumn(const ColumnCells& cells)
{
    std::string shape;
    for (const TabCell& cell : cells) {
        shape += cell.empty() ? notPlayed : cell.front();
        shape += filler;
    }
    return shape;
}

TabCell cellFor(const std::string& shape, int string)
{
    const std::size_t position = positionOf(string);
    // The length test comes first, so a short shape is not read past its end: "  3 2" has 5
    // characters, and string 2 at index 6 gives an empty cell.
    if (position >= shape.size() || shape[position] == notPlayed)
        return {};
    return TabCell(1, shape[position]);
}

}  // namespace ChordShape
