#pragma once

#include <functional>
#include <string>

class ItemReader;

// The chord chart chdcht.dat: a count N, then N records of six interval
// numbers (1..12 above the root, 0 for an empty place, in any order) and a
// chord name. A chord matches a set of notes when the sums of 2 raised to
// their interval numbers are equal.
namespace ChordChart {

constexpr const char* fileName = "chdcht.dat";

// What one interval adds to the mask of a set of notes: 2 raised to it.
int maskOf(int interval);

// Reads the chart from its start and hands over the name of every record
// whose mask is `mask`, as read, in the order of the file. A count that is
// negative, a record missing or an item that is not what it should be
// throws Failure. An interval number outside 0..12 never matches.
void forEachMatch(ItemReader& chart, int mask, const std::function<void(const std::string& name)>& matched);

}  // namespace ChordChart
