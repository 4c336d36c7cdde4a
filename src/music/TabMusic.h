#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/TabDocument.h"
#include "core/TimeSignature.h"
#include "core/Tuning.h"

// The tab read as music: the one reader every part that needs pitches or
// times uses (the MIDI file, playback, MusicXML).
//
// The cells mean what StaffReading reads in them. Time is counted in
// steps, a sixteenth note each at the tab's tempo, as guitarists count it:
//   - every column of a staff is one step, except a measure line, a column
//     whose only marks are the second digits of two-digit frets ("1214"
//     is two sixteenths), and the columns after the staff's last note or
//     measure line: they take no time;
//   - a staff's last measure, when no measure line closes it, is rounded
//     up to whole beats (four steps) with rests; the next staff starts a
//     new measure. A staff of no note (empty, or text only) takes no time;
//   - the measures are those between the measure lines of a staff and its
//     ends; a staff without measure lines has a measure every 16 steps.
// Steps run on across staves.
//
// A note is a fret on a string, at the column of its first digit, or an
// "x", a muted note of the open string. A note lasts until the next note on
// its string, or to the end of the tab. The techniques around it:
//   h p       the next note on the string is a hammer-on, a pull-off
//   b r       the next note is the pitch a bend goes to, a release back to
//   / \       the next note is reached by a slide
//   ~         vibrato on the note before
//   t         the next note is tapped
// A technique waits for the next note on its string, across measure lines
// and staves. Text is no note: it is kept as words at its column.
namespace Music {

// How a note is reached from the note before it on its string.
enum class Approach {
    Picked,    // struck: a new sound
    HammerOn,  // "h": legato, no pick attack
    PullOff,   // "p": legato, no pick attack
    Slide,     // "/" or "\": the pitch glides to this note, which is struck softly
    Bend,      // "b": no new sound; the note before is bent up to this pitch
    Release,   // "r": no new sound; a bend let back to this pitch
};

struct Note {
    int string = 0;  // 0 the top row (high) .. 5 the low string
    int fret = 0;    // 0 for a muted note
    int pitch = 0;   // MIDI key: the tuning's open string, the capo and the fret
    int staff = 0;   // where its first digit (or its "x") stands
    int column = 0;  // 0..67
    int start = 0;   // the step it begins on
    int length = 1;  // steps, to the next note on its string or the end of the tab
    Approach approach = Approach::Picked;
    // The note before on the same string that this one is joined to (an
    // index into Piece::notes), for every approach but Picked; -1 when none
    // stands before it (a hammer-on or slide "from nowhere").
    int from = -1;
    // The step of the mark that joined it: a bend, release or slide moves
    // the pitch during the steps [joinStep, start). Equal to start when
    // the note is picked.
    int joinStep = 0;
    bool vibrato = false;  // "~" after it
    bool muted = false;    // an "x": short and percussive
    bool tapped = false;   // "t" before it

    // A bend or release goes on sounding the note before: no new note.
    bool continuesSound() const { return approach == Approach::Bend || approach == Approach::Release; }
};

// The steps of one measure; a measure of no steps is left out.
struct Measure {
    int firstStep = 0;
    int steps = 0;
    TimeSignature signature;  // signatureOf(steps, the tab's time signature)
};

// The time signature of a measure of `steps` sixteenths: the chosen one
// when its measures are that long; else N/4 for a multiple of four steps
// (16 is 4/4, 12 is 3/4), N/8 for any other even length (6 is 3/8, 14 is
// 7/8), N/16 for an odd one.
TimeSignature signatureOf(int steps, const std::optional<TimeSignature>& chosen);

// A run of text on a string ("Verse 1"): shown, never played.
struct Words {
    int step = 0;  // the step of its first column; after its staff's last note, the staff's last step
    int staff = 0;
    int string = 0;
    int column = 0;    // its first column
    std::string text;  // its cells one after another
};

// Where a step stands in the tab.
struct StepPlace {
    int staff = 0;
    int column = 0;
};

struct Piece {
    std::vector<Note> notes;  // by start step, then by string from the top row down
    std::vector<Words> words;  // by step, then by string from the top row down
    int steps = 0;            // the length of the tab
    int tempo = Tab::startTempo;  // beats a minute; four steps a beat
    Tuning tuning;
    int lastStaff = -1;       // the last staff read: the last one in use, -1 for an empty tab
    std::vector<Measure> measures;  // from the start to the end of the tab
    std::vector<StepPlace> places;  // one for every step; a rest that rounds a measure up stands after its staff's last note
    std::vector<int> columnSteps;   // staff * 68 + column -> the step of that column, read staves only

    // The step a column plays at: that of the next column that takes time
    // for one that takes none (a measure line, a column of second digits),
    // the step after the staff's time for one after its last note, `steps`
    // for a column past the last staff read.
    int stepOf(int staff, int column) const;
    // The length of a step in seconds.
    double secondsPerStep() const { return 15.0 / tempo; }
};

// Reads the staves from the first to the last one in use, with the tab's
// tuning, capo, tempo and time signature. Linear in the cells.
Piece read(const TabDocument& document);

}  // namespace Music
