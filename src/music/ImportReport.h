#pragma once

#include <string>
#include <string_view>

#include "music/TabLayout.h"

// What opening a song says it did: "Opened Demo: track 1 of 5, 49 bars;
// 12 notes moved to the sixteenth grid", and how many bars were wider than
// a staff where there were any.
namespace ImportReport {

// `track` counts from 0.
std::string opened(std::string_view name, const TabLayout& layout, int track, int tracks);

}  // namespace ImportReport
