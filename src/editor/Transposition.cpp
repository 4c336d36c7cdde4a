#include "editor/Transposition.h"

#include <algorithm>
#include <string>

#include "core/StaffReading.h"

namespace Transposition {
namespace {

// Calls `visit(string, column, fret)` for every fret whose first digit
// stands in the columns `from` to `to`, until it returns false.
template <typename Visit>
bool everyFret(const StaffReading::Staff& reading, int from, int to, Visit visit)
{
    for (int string = 0; string < Tab::Strings; ++string)
        for (int column = std::max(from, 0); column <= std::min(to, reading.width - 1); ++column)
            if (const StaffReading::Meaning& cell = reading.at(string, column);
                cell.kind == StaffReading::Kind::Fret && !visit(string, column, cell))
                return false;
    return true;
}

}  // namespace

Outcome transpose(StaffLines& lines, int from, int to, int semitones)
{
    const StaffReading::Staff reading = StaffReading::read(lines);
    StaffLines moved = lines;
    bool noRoom = false;
    const bool inRange = everyFret(reading, from, to, [&](int string, int column, const StaffReading::Meaning& fret) {
        const int value = fret.fret + semitones;
        if (value < 0 || value > StaffReading::highestFret)
            return false;
        const std::string digits = std::to_string(value);
        const int length = static_cast<int>(digits.size());
        if (length > fret.digits &&
            (column + 1 >= reading.width || reading.at(string, column + 1).kind != StaffReading::Kind::Empty)) {
            noRoom = true;
            return true;
        }
        for (int i = 0; i < std::max(length, static_cast<int>(fret.digits)); ++i)
            moved[string][column + i] = i < length ? TabCell(1, digits[i]) : TabCell{};
        return true;
    });
    if (!inRange)
        return Outcome::OutOfRange;
    // Every fret moved must read as its new fret: one grown against text
    // ("9" before "-ab" makes "10ab") would be text itself.
    const StaffReading::Staff after = StaffReading::read(moved);
    const bool readsAsMoved =
        everyFret(reading, from, to, [&](int string, int column, const StaffReading::Meaning& fret) {
            const StaffReading::Meaning& now = after.at(string, column);
            return now.kind == StaffReading::Kind::Fret && now.fret == fret.fret + semitones;
        });
    if (noRoom || !readsAsMoved)
        return Outcome::NoRoom;
    lines = std::move(moved);
    return Outcome::Done;
}

}  // namespace Transposition
