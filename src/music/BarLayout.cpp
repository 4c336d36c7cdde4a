#include "music/BarLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace BarLayout {
namespace {

bool isDigit(char character)
{
    return character >= '0' && character <= '9';
}

char firstOf(const Written& note)
{
    return note.before.empty() ? note.body.front() : note.before.front();
}

int slotsOf(const std::vector<Written>& notes, int length)
{
    int slots = std::max(1, (length + ticksPerColumn - 1) / ticksPerColumn);
    for (const Written& note : notes)
        if (note.tick >= 0)
            slots = std::max(slots, note.tick / ticksPerColumn + 1);
    return slots;
}

bool onGrid(const Written& note, int slots)
{
    return note.tick >= 0 && note.tick % ticksPerColumn == 0 && note.tick / ticksPerColumn < slots;
}

// The sixteenth each note is written at. The notes on the grid keep
// theirs; each other one, in time order along its string, takes the one
// nearest its time between the note before it on the string and the next
// one on the grid, or shares the nearer of theirs when none is between.
std::vector<int> slotsFor(const std::vector<Written>& notes, int slots)
{
    std::vector<int> slot(notes.size(), 0);
    for (int string = 0; string < Tab::Strings; ++string) {
        std::vector<std::size_t> along;
        for (std::size_t index = 0; index < notes.size(); ++index)
            if (notes[index].string == string)
                along.push_back(index);
        std::stable_sort(along.begin(), along.end(),
                         [&](std::size_t a, std::size_t b) { return notes[a].tick < notes[b].tick; });
        for (const std::size_t index : along)
            if (onGrid(notes[index], slots))
                slot[index] = notes[index].tick / ticksPerColumn;
        int before = -1;
        for (std::size_t at = 0; at < along.size(); ++at) {
            const std::size_t index = along[at];
            if (onGrid(notes[index], slots)) {
                before = slot[index];
                continue;
            }
            int after = slots;
            for (std::size_t later = at + 1; later < along.size(); ++later)
                if (onGrid(notes[along[later]], slots)) {
                    after = slot[along[later]];
                    break;
                }
            const double exact = static_cast<double>(notes[index].tick) / ticksPerColumn;
            const int low = before + 1;
            const int high = std::min(after, slots) - 1;
            if (low <= high) {
                slot[index] = std::clamp(static_cast<int>(std::lround(exact)), low, high);
            } else {
                const bool nearerBefore = before >= 0 && (after >= slots || exact - before <= after - exact);
                slot[index] = nearerBefore ? before : std::min(after, slots - 1);
            }
            before = slot[index];
        }
    }
    return slot;
}

// What one string has written so far in the bar.
struct StringEnd {
    int free = 0;        // its first column not yet written
    int digitsAtEnd = 0;  // the digits it ends with

    // The first column a note may take for its fret. A run of digits is
    // read two at a time ("1210" is 12 and 10), so a note's digits may
    // follow others only when those are read whole already.
    int earliest(const Written& note) const
    {
        const int gap = digitsAtEnd % 2 == 1 && isDigit(firstOf(note)) ? 1 : 0;
        return free + gap + static_cast<int>(note.before.size());
    }
};

// The cells written so far, and which of them are the second digits of
// two-digit frets: a column of nothing but those takes no time.
struct Grid {
    Placement& placement;
    std::array<std::vector<bool>, Tab::Strings> secondDigits{};

    bool timeless(int column) const
    {
        bool seconds = false;
        for (int string = 0; string < Tab::Strings; ++string) {
            const std::vector<CompactCell>& cells = placement.strings[static_cast<std::size_t>(string)];
            const auto at = static_cast<std::size_t>(column);
            if (at >= cells.size() || cells[at].text().empty())
                continue;
            if (!secondDigits[static_cast<std::size_t>(string)][at])
                return false;
            seconds = true;
        }
        return seconds;
    }
};

void write(Grid& grid, StringEnd& end, const Written& note, int column)
{
    std::vector<CompactCell>& cells = grid.placement.strings[static_cast<std::size_t>(note.string)];
    std::vector<bool>& seconds = grid.secondDigits[static_cast<std::size_t>(note.string)];
    const std::string text = note.before + note.body + note.after;
    const int first = column - static_cast<int>(note.before.size());
    if (cells.size() < static_cast<std::size_t>(first) + text.size()) {
        cells.resize(static_cast<std::size_t>(first) + text.size());
        seconds.resize(cells.size());
    }
    const bool joined = end.free == first;
    int run = joined ? end.digitsAtEnd : 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        cells[static_cast<std::size_t>(first) + at] = CompactCell(std::string_view(&text[at], 1));
        run = isDigit(text[at]) ? run + 1 : 0;
        seconds[static_cast<std::size_t>(first) + at] = run > 0 && run % 2 == 0;
    }
    end.free = first + static_cast<int>(text.size());
    const std::size_t lastOther = text.find_last_not_of("0123456789");
    const int trailing = static_cast<int>(lastOther == std::string::npos ? text.size() : text.size() - 1 - lastOther);
    end.digitsAtEnd = trailing == static_cast<int>(text.size()) && joined ? end.digitsAtEnd + trailing : trailing;
}

}  // namespace

Placement place(const std::vector<Written>& notes, int length)
{
    Placement placement;
    const int slots = slotsOf(notes, length);
    const std::vector<int> slot = slotsFor(notes, slots);
    placement.noteColumns.assign(notes.size(), 0);
    for (std::size_t index = 0; index < notes.size(); ++index)
        if (slot[index] * ticksPerColumn != notes[index].tick)
            placement.moved.push_back(index);

    // The notes of each sixteenth, string by string in time order.
    std::vector<std::vector<std::size_t>> bySlot(static_cast<std::size_t>(slots));
    std::vector<std::size_t> order(notes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return notes[a].tick < notes[b].tick; });
    for (const std::size_t index : order)
        bySlot[static_cast<std::size_t>(slot[index])].push_back(index);

    Grid grid{placement};
    std::array<StringEnd, Tab::Strings> ends{};
    int nominal = 0;
    for (int at = 0; at < slots; ++at) {
        const std::vector<std::size_t>& here = bySlot[static_cast<std::size_t>(at)];
        // Every string's first note of the sixteenth stands in one column.
        std::array<bool, Tab::Strings> seen{};
        int column = nominal;
        for (const std::size_t index : here) {
            const Written& note = notes[index];
            if (!seen[static_cast<std::size_t>(note.string)]) {
                seen[static_cast<std::size_t>(note.string)] = true;
                column = std::max(column, ends[static_cast<std::size_t>(note.string)].earliest(note));
            }
        }
        // A sixteenth of no note must take time: not a column of second
        // digits alone.
        while (here.empty() && grid.timeless(column))
            ++column;
        placement.slotColumns.push_back(column);
        int next = column + 1;
        seen = {};
        for (const std::size_t index : here) {
            const Written& note = notes[index];
            StringEnd& end = ends[static_cast<std::size_t>(note.string)];
            const bool first = !seen[static_cast<std::size_t>(note.string)];
            seen[static_cast<std::size_t>(note.string)] = true;
            const int written = first ? column : end.earliest(note);
            write(grid, end, note, written);
            placement.noteColumns[index] = written;
            if (!first)
                next = std::max(next, written + 1);
        }
        nominal = next;
    }
    placement.width = nominal;
    for (const StringEnd& end : ends)
        placement.width = std::max(placement.width, end.free);
    for (std::vector<CompactCell>& cells : placement.strings)
        cells.resize(static_cast<std::size_t>(placement.width));
    int timed = 0;
    for (int column = 0; column < placement.width; ++column)
        timed += grid.timeless(column) ? 0 : 1;
    placement.inTime = placement.moved.empty() && timed == slots;
    return placement;
}

int columnAt(const Placement& placement, int tick)
{
    const int slots = static_cast<int>(placement.slotColumns.size());
    const int slot = std::clamp(static_cast<int>(std::lround(static_cast<double>(tick) / ticksPerColumn)), 0, slots - 1);
    return placement.slotColumns[static_cast<std::size_t>(slot)];
}

}  // namespace BarLayout
