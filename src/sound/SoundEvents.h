#pragma once

#include <vector>

// What the synthesizer is given to play, in milliseconds from the start.
namespace SoundEvents {

// The pitch of a sounding note moved by `semitones` from its own.
struct Bend {
    double atMs;
    double semitones;
};

// One note on one string; each string has a channel of its own, so that a
// bend moves only its string's note.
struct Note {
    int string;  // 0 high E .. 5 low E
    int pitch;   // MIDI key number
    double startMs;
    double endMs;
    int velocity;
    std::vector<Bend> bends;
};

}  // namespace SoundEvents
