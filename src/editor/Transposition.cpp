#include "editor/Transposition.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Transposition {
namespace {

using Line = std::vector<TabCell>;

bool isDigit(const TabCell& cell)
{
    return cell.size() == 1 && cell[0] >= '0' && cell[0] <= '9';
}

struct Fret {
    int start;
    int length;
};

std::vector<Fret> fretsOf(const Line& line)
{
    std::vector<Fret> frets;
    const int size = static_cast<int>(line.size());
    for (int column = 0; column < size;) {
        if (!isDigit(line[column])) {
            ++column;
            continue;
        }
        Fret fret{column, 0};
        while (column < size && isDigit(line[column])) {
            ++fret.length;
            ++column;
        }
        frets.push_back(fret);
    }
    return frets;
}

// The fret's number; more than two digits are no fret of a guitar.
int valueOf(const Line& line, const Fret& fret)
{
    if (fret.length > 2)
        return highestFret + 1;
    int value = 0;
    for (int column = fret.start; column < fret.start + fret.length; ++column)
        value = value * 10 + (line[column][0] - '0');
    return value;
}

Outcome transposeLine(Line& line, int from, int to, int semitones)
{
    const std::vector<Fret> frets = fretsOf(line);
    Line moved = line;
    bool noRoom = false;
    for (const Fret& fret : frets) {
        if (fret.start < from || fret.start > to)
            continue;
        const int value = valueOf(line, fret) + semitones;
        if (value < 0 || value > highestFret || fret.length > 2)
            return Outcome::OutOfRange;
        const std::string digits = std::to_string(value);
        const int length = static_cast<int>(digits.size());
        if (length > fret.length) {
            const int next = fret.start + 1;
            if (next >= static_cast<int>(line.size()) || !line[next].empty()) {
                noRoom = true;
                continue;
            }
        }
        for (int i = 0; i < std::max(length, fret.length); ++i)
            moved[fret.start + i] = i < length ? TabCell(1, digits[i]) : TabCell{};
    }
    // A grown fret right before the next one would read as one number.
    if (noRoom || fretsOf(moved).size() != frets.size())
        return Outcome::NoRoom;
    line = std::move(moved);
    return Outcome::Done;
}

}  // namespace

Outcome transpose(StaffLines& lines, int from, int to, int semitones)
{
    StaffLines moved = lines;
    Outcome outcome = Outcome::Done;
    for (Line& line : moved) {
        const Outcome lineOutcome = transposeLine(line, from, to, semitones);
        if (lineOutcome == Outcome::OutOfRange)
            return lineOutcome;
        if (lineOutcome == Outcome::NoRoom)
            outcome = lineOutcome;
    }
    if (outcome == Outcome::Done)
        lines = std::move(moved);
    return outcome;
}

}  // namespace Transposition
