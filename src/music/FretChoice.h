#pragma once

#include <vector>

// Where a guitarist plays pitches that come without strings and frets
// (notation without tablature): each note of a chord on a string of its
// own, low on the neck.
namespace FretChoice {

struct Place {
    int string = 1;  // 1 the highest string
    int fret = 0;    // above the capo
};

// The places of the pitches of one chord (MIDI notes, any order), given
// the open strings high string first and the capo, in the order of the
// pitches. A pitch below the lowest string or above the highest fret is
// taken an octave up or down until it fits; a note that finds no free
// string to play it on (a chord of more notes than strings) is left out:
// its place is string 0.
std::vector<Place> choose(const std::vector<int>& pitches, const std::vector<int>& tuning, int capo);

constexpr int highestFret = 24;

}  // namespace FretChoice
