#pragma once

#include <string>
#include <utility>
#include <vector>

#include "music/Song.h"

// Songs made in a few lines, for the tests and the benchmarks.
namespace SongBuilder {

// `bars` bars in one time signature and one six-string track, "Guitar", in
// standard tuning.
Song song(int bars, int numerator = 4, int denominator = 4);

// A track more, of these strings (the highest first).
Song::Track& addTrack(Song& song, std::string name, std::vector<int> tuning, bool percussion = false);

// A beat of a track in a bar at a time (ticks), with notes of (string,
// fret); the beats are to be added bar by bar.
Song::Beat& beat(Song::Track& track, int bar, int tick, int duration, const std::vector<std::pair<int, int>>& notes,
                 int voice = 0);

}  // namespace SongBuilder
