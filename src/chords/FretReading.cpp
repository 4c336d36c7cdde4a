/*
 * Reads a fret number for each string around one column of the tab. The string's cell is first
 * joined with the digit cells beside it, as far as the tolerance allows, and the leading digits of
 * the joined text then give the fret.
 */
#include "chords/FretReading.h"

#include <string>

namespace FretReading {
namespace {

bool isDigit(char character)
{
    return character >= '0' && character <= '9';
}

// A neighbour joins when its text sorts between "0" and "9": for the
// one-character cells of the tab, a digit.
bool isDigitCell(const TabCell& cell)
{
    return cell >= "0" && cell <= "9";
}

std::string joinedText(const TabDocument& document, int staff, int string, int column, int tolerance)
{
    std::string text = document[Tab::cellIndex(staff, string, column)];
    if (tolerance >= 2 && column + 1 < Tab::Columns) {
        const TabCell& right = document[Tab::cellIndex(staff, string, column + 1)];
        if (isDigitCell(right))
            text += right;
    }
    // The left digit goes in front: "1" left of "2" reads as 12. Beside an empty cell it still
    // counts, so a lone "5" there gives fret 5.
    if (tolerance == 3 && column - 1 >= 0) {
        const TabCell& left = document[Tab::cellIndex(staff, string, column - 1)];
        if (isDigitCell(left))
            text = left + text;
    }
    return text;
}

}  // namespace

std::optional<int> fretOf(std::string_view text)
{
    if (text.empty() || !isDigit(text.front()))
        return std::nullopt;
    int fret = 0;
    for (std::size_t i = 0; i < text.size() && isDigit(text[i]); ++i) {
        fret = fret * 10 + (text[i] - '0');
        // With "123" the value passes 24 at the third digit and the string counts as having no
        // note. Stopping here also keeps a long run of digits from overflowing.
        if (fret > highestFret)  // it only grows from here
            return std::nullopt;
    }
    return fret;
}

Frets readFrets(const TabDocument& document, int staff, int column, int tolerance)
{
    Frets frets;
    // The tab counts strings from the high E, the result from the low E, so string 5 goes to place
    // 0.
    for (int string = 0; string < Tab::Strings; ++string)
        frets[Tab::Strings - 1 - string] = fretOf(joinedText(document, staff, string, column, tolerance));
    return frets;
}

}  // namespace FretReading
