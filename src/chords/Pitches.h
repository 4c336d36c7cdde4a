#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/TabDocument.h"
#include "core/Tuning.h"

// Pitch classes and intervals as the Chord Solver names them. A pitch is 1..12 counted from A (1 A, 2 A#, ... 12 G#); an interval
// is 1..12 semitones above a root counted from 1 (1 the root, 5 the major
// third, 8 the fifth, 12 the major seventh).
namespace Pitches {

constexpr int count = 12;

// The fret of each string by solver string: 0 low E, 1 A, 2 D, 3 G, 4 B,
// 5 high E. Nothing where the string has no note.
using Frets = std::array<std::optional<int>, Tab::Strings>;

// By solver string, as the frets: nothing where the string has no note.
using StringPitches = std::array<std::optional<int>, Tab::Strings>;

// The frets sounded in the tuning, with its capo.
StringPitches ofFrets(const Frets& frets, const Tuning& tuning);
// The pitch of the lowest note that sounds, when one does.
std::optional<int> bassOf(const Frets& frets, const Tuning& tuning);

// The pitch that many semitones above (below, when negative).
int transposed(int pitch, int semitones);

// "A", "A#", ... as written after a root.
std::string_view name(int pitch);
// The same padded to two characters: "A ", "A#".
std::string_view paddedName(int pitch);
// As the Notes row shows it: "  A", "A#/Bb", "G#/Ab".
std::string label(int pitch);

// The interval of a pitch above a root, 1..12.
int intervalAbove(int root, int pitch);
// "1", "b2", "2", "b3", "3", "4", "b5", "5", "b6", "6", "b7", "7".
std::string_view intervalName(int interval);

}  // namespace Pitches
