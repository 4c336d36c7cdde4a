/*
 * Sorts a staff's text items into three groups and appends each group's lines after those already
 * made, so that groups don't share a line. Items are taken in the order of `staff.text` and a line
 * is only ever added to at its end, so items sorted by column pack into the fewest lines.
 */
#include "music/TabTextLines.h"

#include <algorithm>

namespace TabTextLines {
namespace {

using Kind = TabLayout::TextItem::Kind;

// The lines of one group of items, each placed at its column.
void place(std::vector<std::string>& lines, const std::vector<const TabLayout::TextItem*>& items)
{
    const std::size_t first = lines.size();
    for (const TabLayout::TextItem* item : items) {
        const std::size_t at = static_cast<std::size_t>(firstCell + item->column);
        std::size_t line = first;
        // The blank is part of the test: "Am" at column 0 ends at 6, so the next item fits from
        // place 7, column 3.
        while (line < lines.size() && !lines[line].empty() && lines[line].size() + 1 > at)
            ++line;
        if (line == lines.size())
            lines.emplace_back();
        std::string& text = lines[line];
        text.resize(at, ' ');
        text += item->text.substr(0, static_cast<std::size_t>(width) - std::min(at, static_cast<std::size_t>(width)));
        // Also takes back the padding when an item past the edge was cut to nothing.
        text.erase(text.find_last_not_of(' ') + 1);
    }
}

}  // namespace

std::vector<std::string> linesOf(const TabLayout::Staff& staff)
{
    std::vector<std::string> lines;
    const auto group = [&](std::initializer_list<Kind> kinds) {
        std::vector<const TabLayout::TextItem*> items;
        for (const TabLayout::TextItem& item : staff.text)
            if (std::find(kinds.begin(), kinds.end(), item.kind) != kinds.end())
                items.push_back(&item);
        place(lines, items);
    };
    group({Kind::Section, Kind::Tempo});
    group({Kind::Chord});
    group({Kind::Text, Kind::Effect});
    return lines;
}

}  // namespace TabTextLines
