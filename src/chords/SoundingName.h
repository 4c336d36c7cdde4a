#pragma once

#include <string>
#include <string_view>

// The names the Chord Solver gives a chord: its root's name followed by the
// chart's name for its type, and under a capo both the shape the fingers
// make and the chord that sounds. Roots are the Solver's pitches (Pitches.h).
namespace SoundingName {

// "Cm7": the root's name and the chart's name without blanks around it.
std::string chordName(int root, std::string_view chartName);

// "C shape, sounds D": the chord that sounds on `soundingRoot` with the capo
// at `capo` frets, named first by the shape as it is fingered from the capo.
std::string underCapo(int soundingRoot, std::string_view chartName, int capo);

}  // namespace SoundingName
