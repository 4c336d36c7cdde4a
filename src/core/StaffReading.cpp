/*
 * Turns a staff's cells into meanings in steps that build on each other. Measure lines are found
 * first, across all six strings; then each string's cells are classed one by one, runs holding any
 * text become text throughout, and last the remaining digits are paired into frets. The overloads
 * of read all end in the one that takes spans, and fretsAt picks its frets from such a reading.
 */
#include "core/StaffReading.h"

#include <algorithm>
#include <string_view>

namespace StaffReading {
namespace {

constexpr std::string_view techniques = "hpbrtx/\\~";

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// What one cell is on its own, before its neighbours are looked at: a
// digit reads as a fret of one digit.
Meaning cellAlone(const TabCell& cell)
{
    if (cell.empty() || cell == "-")
        return {};
    if (cell.size() != 1)
        return {Kind::Text};
    const char c = cell[0];
    if (isDigit(c))
        return {Kind::Fret, 0, static_cast<std::uint8_t>(c - '0'), 1};
    if (c == '|')
        return {Kind::Bar};
    if (techniques.find(c) != std::string_view::npos)
        return {Kind::Mark, c};
    return {Kind::Text};
}

bool parts(const Meaning& cell)
{
    return cell.kind == Kind::Empty || cell.kind == Kind::Bar || cell.kind == Kind::MeasureLine;
}

// A run of cells between cells that part them is text when any of its
// cells is: its digits and techniques are then text too.
void readText(std::span<Meaning> line)
{
    // For "t", "o", "p" the first and last cells read as techniques, but the "o" makes all three
    // text.
    for (std::size_t column = 0; column < line.size();) {
        if (parts(line[column])) {
            ++column;
            continue;
        }
        const std::size_t first = column;
        bool text = false;
        for (; column < line.size() && !parts(line[column]); ++column)
            text = text || line[column].kind == Kind::Text;
        if (text)
            std::fill(line.begin() + first, line.begin() + column, Meaning{Kind::Text});
    }
}

// Digits side by side, two at a time: the first of each two carries the
// fret, the second is its second digit.
void joinDigits(std::span<Meaning> line)
{
    // After a pair the extra step passes its second digit, so "1", "2", "3" gives 12 and a single
    // 3. A technique between two digits keeps them apart.
    for (std::size_t column = 0; column + 1 < line.size(); ++column) {
        Meaning& first = line[column];
        Meaning& second = line[column + 1];
        if (first.kind != Kind::Fret || second.kind != Kind::Fret)
            continue;
        first.fret = static_cast<std::uint8_t>(first.fret * 10 + second.fret);
        first.digits = 2;
        second = {Kind::SecondDigit};
        ++column;
    }
}

Lines linesOf(const TabDocument& document, int staff)
{
    Lines lines;
    // The spans look into the document's cells without copying, so they must not outlive them.
    for (int string = 0; string < Tab::Strings; ++string)
        lines[string] = std::span(document.cells).subspan(Tab::cellIndex(staff, string, 0), Tab::Columns);
    return lines;
}

bool measureLineAt(const Lines& lines, std::size_t column)
{
    return std::all_of(lines.begin(), lines.end(), [&](std::span<const TabCell> cells) { return cells[column] == "|"; });
}

}  // namespace

Staff read(const Lines& lines, Options options)
{
    Staff staff;
    // The first string sets the width for all six, so the others must have at least as many cells.
    staff.width = static_cast<int>(std::min(lines[0].size(), static_cast<std::size_t>(Tab::Columns)));
    const auto width = static_cast<std::size_t>(staff.width);
    std::array<bool, Tab::Columns> measureLines{};
    for (std::size_t column = 0; column < width; ++column)
        measureLines[column] = measureLineAt(lines, column);
    for (int string = 0; string < Tab::Strings; ++string) {
        // Strings stay 68 cells apart even when fewer columns are read, as Staff::at expects; the
        // cells beyond the width stay Empty.
        const std::span<Meaning> line(staff.cells.data() + string * Tab::Columns, width);
        for (std::size_t column = 0; column < width; ++column)
            line[column] = measureLines[column] ? Meaning{Kind::MeasureLine} : cellAlone(lines[string][column]);
        // Text is settled before digits are joined, so digits inside words are never paired into
        // frets.
        readText(line);
        if (options.fretColumns > 1)
            joinDigits(line);
    }
    return staff;
}

Staff read(const StaffLines& lines, Options options)
{
    Lines spans;
    for (int string = 0; string < Tab::Strings; ++string)
        spans[string] = lines[string];
    return read(spans, options);
}

Staff read(const TabDocument& document, int staff, Options options)
{
    return read(linesOf(document, staff), options);
}

bool isMeasureLine(const TabDocument& document, int staff, int column)
{
    // No full reading is needed, since neither runs nor digit pairs change a measure line.
    return measureLineAt(linesOf(document, staff), static_cast<std::size_t>(column));
}

std::array<std::optional<int>, Tab::Strings> fretsAt(const TabDocument& document, int staff, int column,
                                                     int tolerance)
{
    const Staff reading = read(document, staff, {.fretColumns = tolerance > 1 ? 2 : 1});
    // The columns read, in the order they are asked.
    std::array<int, 3> looked{};
    std::size_t count = 0;
    // The order decides which fret wins: the column itself, then the one before, then the one
    // after.
    looked[count++] = column;
    if (tolerance >= 3)
        looked[count++] = column - 1;
    if (tolerance >= 2)
        looked[count++] = column + 1;
    std::array<std::optional<int>, Tab::Strings> frets;
    for (int string = 0; string < Tab::Strings; ++string) {
        for (const int at : std::span(looked).first(count)) {
            // At column 0 with tolerance 3 the column before is -1 and is passed over, as is
            // column 68 at the right edge.
            if (at < 0 || at >= Tab::Columns)
                continue;
            const Meaning& cell = reading.at(string, at);
            if (cell.kind == Kind::Fret) {
                frets[string] = cell.fret;
                break;
            }
            if (cell.kind == Kind::SecondDigit) {
                // The number is kept with the first digit. With "1" at column 5 and "2" at column
                // 6, asking at 6 gives 12, even at tolerance 2, which does not look at column 5
                // itself. A second digit always has its fret in the cell before, so at - 1 stays
                // in range.
                frets[string] = reading.at(string, at - 1).fret;
                break;
            }
        }
    }
    return frets;
}

}  // namespace StaffReading
