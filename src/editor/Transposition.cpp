#include "editor/Transposition.h"

#include <algorithm>
#include <string>

#include "core/StaffReading.h"

namespace Transposition {

Outcome transpose(StaffLines& lines, int from, int to, int semitones)
{
    const StaffReading::Staff reading = StaffReading::read(lines);
    StaffLines moved = lines;
    bool noRoom = false;
    for (int string = 0; string < Tab::Strings; ++string) {
        for (int column = std::max(from, 0); column <= std::min(to, reading.width - 1); ++column) {
            const StaffReading::Meaning& fret = reading.at(string, column);
            if (fret.kind != StaffReading::Kind::Fret)
                continue;
            const int value = fret.fret + semitones;
            if (value < 0 || value > StaffReading::highestFret)
                return Outcome::OutOfRange;
            const std::string digits = std::to_string(value);
            const int length = static_cast<int>(digits.size());
            if (length > fret.digits &&
                (column + 1 >= reading.width || reading.at(string, column + 1).kind != StaffReading::Kind::Empty)) {
                noRoom = true;
                continue;
            }
            for (int i = 0; i < std::max(length, static_cast<int>(fret.digits)); ++i)
                moved[string][column + i] = i < length ? TabCell(1, digits[i]) : TabCell{};
        }
    }
    if (noRoom)
        return Outcome::NoRoom;
    lines = std::move(moved);
    return Outcome::Done;
}

}  // namespace Transposition
