/*
 * Converts between a column of tab cells and the one-line text a chord is stored as, and decides
 * whether a column can be stored at all. refusalFor has to be asked first, since fromColumn takes
 * just the first character of a cell and would cut a fret such as 12 down to 1. cellFor reads the
 * text back by position, so both must agree on the string order and the filler.
 */
#include "chords/ChordShape.h"

namespace ChordShape {
namespace {

constexpr char notPlayed = ' ';
constexpr char filler = ' ';

// String s stands at position 2 x (5 - s) + 1, counted from 1.
constexpr std::size_t positionOf(int string)
{
    // Counted from 0 here: the low E string, 5, lands at 0 and the high E string, 0, at 10.
    return static_cast<std::size_t>(2 * (Tab::Strings - 1 - string));
}

bool isDigit(char character)
{
    return character >= '0' && character <= '9';
}

// The text of a string from the column before to the column after.
struct Around {
    std::string text;
    std::size_t first;  // where the column's own cell starts in it
    std::size_t end;    // and ends
};

Around around(const TabDocument& document, int staff, int string, int column)
{
    // The first column has no left neighbour and the last no right one; both read as empty.
    const auto cell = [&](int at) -> TabCell {
        return at < 0 || at >= Tab::Columns ? TabCell{} : document[Tab::cellIndex(staff, string, at)];
    };
    const TabCell before = cell(column - 1);
    const TabCell here = cell(column);
    return {before + here + cell(column + 1), before.size(), before.size() + here.size()};
}

bool holdsFret(const Around& shown)
{
    for (std::size_t i = shown.first; i < shown.end; ++i)
        if (isDigit(shown.text[i]))
            return true;
    return false;
}

bool holdsFretAboveNine(const Around& shown)
{
    // Only the column's own digits are tested, but against their neighbours: "1" here with "2" in
    // the next column gives "12", which counts as above 9.
    for (std::size_t i = shown.first; i < shown.end; ++i)
        if (isDigit(shown.text[i]) &&
            ((i > 0 && isDigit(shown.text[i - 1])) || (i + 1 < shown.text.size() && isDigit(shown.text[i + 1]))))
            return true;
    return false;
}

}  // namespace

std::optional<std::string_view> refusalFor(const TabDocument& document, int staff, int column)
{
    bool anyFret = false;
    for (int string = 0; string < Tab::Strings; ++string) {
        const Around shown = around(document, staff, string, column);
        if (holdsFretAboveNine(shown))
            return fretAboveNine;
        anyFret = anyFret || holdsFret(shown);
    }
    // This can be decided only after the last string, while a fret above 9 ends the loop at once.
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
    if (position >= shape.size() || shape[position] == notPlayed)
        return {};
    return TabCell(1, shape[position]);
}

}  // namespace ChordShape
