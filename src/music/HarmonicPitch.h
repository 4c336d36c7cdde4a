#pragma once

#include "music/Song.h"

// Where on a string a harmonic is touched decides what it sounds.
namespace HarmonicPitch {

// The interval in semitones that a string sounds above its open note when
// touched `frets` frets above its fretted end (12: the octave, 7: an octave
// and a fifth, 5: two octaves): the partial, 2nd to 8th, whose node lies
// nearest that place.
int overFret(double frets);

// The interval an artificial harmonic of a Guitar Pro 5 file sounds above
// its fretted note: the pitch class it names (0 C .. 11 B) in the octave
// counted from that note.
int artificial(int fretted, int pitchClass, int octave);

// The interval above the fretted note of a harmonic whose file says no
// more than its kind: a natural one is touched over its fret on the open
// string, the others an octave above the fretted note.
int usual(Song::Harmonic kind, int fret);

// A shift of a harmonic as a note keeps it: 0 to 127 semitones.
std::uint8_t stored(int shift);

}  // namespace HarmonicPitch
