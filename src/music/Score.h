#pragma once

#include <string>
#include <vector>

#include "core/TimeSignature.h"
#include "core/Tuning.h"

// The tab as a score for notation programs: measures of one voice, each a
// row of sounds (a note, a chord or a rest) whose lengths fill the measure.
// Lengths are in sixteenths, the time of one tab column.

enum class Legato { None, HammerOn, PullOff };

struct ScoreNote {
    int string = 1;  // 1 the highest string .. 6 the lowest, as notation counts
    int fret = 0;    // as written in the tab, above the capo
    int pitch = 0;   // the sounding pitch, a MIDI number

    bool dead = false;     // x: muted, percussive
    bool tapped = false;   // t
    bool vibrato = false;  // ~
    int bend = 0;          // semitones bent up; 0: no bend
    bool release = false;  // the bend let back down
    Legato legatoTo = Legato::None;    // the next note on the string is hammered on or pulled off
    Legato legatoFrom = Legato::None;  // this note is, from the previous one on its string
    bool slideTo = false;    // slides into the next note on the string
    bool slideFrom = false;  // is slid into
};

// One sound of the voice. A sound that rings over a measure's end is cut
// there: the two parts are tied.
struct ScoreSound {
    int length = 0;                // sixteenths
    std::vector<ScoreNote> notes;  // none: a rest; more than one: a chord
    bool tiedFromPrevious = false;
    bool tiedToNext = false;
};

// Text of the tab ("Verse 1", "let ring"), written above the staff.
struct ScoreWords {
    int offset = 0;  // sixteenths from the measure's start, within it
    std::string text;
};

struct ScoreMeasure {
    int length = 16;           // sixteenths
    TimeSignature signature;   // of that length
    std::vector<ScoreSound> sounds;
    std::vector<ScoreWords> words = {};  // by offset
};

struct Score {
    std::string title;
    std::string artist;
    Tuning tuning;    // the staff's tuning and capo; its spelling of black keys
    int tempo = 120;  // quarter notes a minute
    std::vector<ScoreMeasure> measures;
};
