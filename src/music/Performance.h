#pragma once

#include <vector>

#include "music/TabMusic.h"

// The notes of the tab as the timed events of one instrument on one
// channel: what a MIDI file holds and what a synthesizer plays.
//
// Times are ticks, 480 a beat, so a step (a sixteenth) is 120 ticks.
// A picked note sounds at full strength, a hammer-on, pull-off, slide or
// tap more softly (no pick attack), a muted note short and soft. A bend,
// release or slide moves the channel's pitch wheel over the steps of its
// mark; vibrato sways it a little over the note. The pitch wheel spans
// `bendRange` semitones either way.
namespace Music {

// The pitch wheel at rest, as MIDI counts it (0..16383).
constexpr int wheelCentre = 8192;

constexpr int ticksPerBeat = 480;
constexpr int ticksPerStep = ticksPerBeat / 4;
constexpr int bendRange = 12;          // semitones of a full pitch-wheel turn

constexpr int pickedVelocity = 96;
constexpr int legatoVelocity = 64;
constexpr int mutedVelocity = 40;
constexpr int mutedTicks = ticksPerStep / 4;

struct SoundEvent {
    enum class Kind { NoteOff, PitchBend, NoteOn };  // the order of events at one tick
    Kind kind = Kind::NoteOn;
    int tick = 0;
    int key = 0;       // NoteOn, NoteOff: 0..127
    int velocity = 0;  // NoteOn: 1..127
    int bend = 0;      // PitchBend: -8192..8191, 0 the centre
};

// The events in time order; at one tick the note-offs come first, then the
// pitch wheel, then the note-ons. A key struck again while it sounds (two
// strings in unison) is ended first and sounds on to the later end. Linear in the notes (and the length of
// their glides).
std::vector<SoundEvent> perform(const Piece& piece);

// The wheel value of a shift of `semitones`, clamped to the wheel's range.
int bendOf(double semitones);

// Microseconds a beat lasts at the tempo.
constexpr int microsecondsPerBeat(int tempo)
{
    return 60'000'000 / tempo;
}

// Seconds a tick lasts at the tempo.
constexpr double secondsPerTick(int tempo)
{
    return 60.0 / (static_cast<double>(tempo) * ticksPerBeat);
}

}  // namespace Music
