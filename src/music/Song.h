#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "music/ImportFailure.h"

// A song as a Guitar Pro or MusicXML file holds it: the bars with their
// time signatures, repeats and sections, and the tracks, each with its
// strings and, bar by bar, the beats of every voice with their notes.
// Time is counted in ticks, 960 a quarter note; bars are in written order
// (repeats not played out).
//
// Kept compact, since a file of a few bytes a beat must not take many times
// its size: the beats and notes of a track lie in two arrays of small
// records, and the few texts of beats in one list of the song.
struct Song {
    static constexpr int ticksPerQuarter = 960;
    static constexpr int noText = -1;
    // No song, and no voice of a bar, is longer (over a million quarter
    // notes): a file that says so is damaged, and no time runs past an int.
    static constexpr int longest = 1 << 30;

    // The ticks `ticks` after `start`; past `longest` the file is refused.
    static int later(int start, int ticks)
    {
        if (static_cast<long long>(start) + ticks > longest)
            throw ImportFailure("is longer than a million quarter notes");
        return start + ticks;
    }

    enum class SlideIn : std::uint8_t { None, FromBelow, FromAbove };
    enum class SlideOut : std::uint8_t {
        None,
        Shift,   // to the next note on the string, which is struck
        Legato,  // to the next note on the string, which is not struck again
        Down,    // off the note, downwards
        Up,
    };
    enum class Harmonic : std::uint8_t { None, Natural, Artificial, Tapped, Pinch, Semi };
    // How the next note on the string is played from this one without
    // being struck: a hammer-on or pull-off as the file names it, or either
    // as the frets go (up a hammer-on, down a pull-off).
    enum class Legato : std::uint8_t { None, HammerOn, PullOff, ByFrets };

    struct Note {
        std::uint8_t string = 1;  // 1 the highest string
        std::uint8_t fret = 0;    // above the capo
        SlideIn slideIn = SlideIn::None;
        SlideOut slideOut = SlideOut::None;
        Harmonic harmonic = Harmonic::None;
        std::uint8_t harmonicShift = 0;  // semitones the harmonic sounds above the fretted note
        std::int8_t bend = 0;            // semitones the note is bent to at the furthest, below 0 down; 0: no bend
        Legato legato = Legato::None;    // to the next note on the string
        bool bendReleased : 1 = false;   // the bend comes back down
        bool tied : 1 = false;           // goes on sounding the note before on its string: not struck
        bool dead : 1 = false;           // muted, percussive
        bool vibrato : 1 = false;
        bool tapped : 1 = false;
        bool palmMute : 1 = false;
        bool letRing : 1 = false;
    };

    struct Beat {
        int bar = 0;
        int start = 0;     // ticks from the start of its bar; a grace note's may lie before it
        int duration = 0;  // ticks, dots and tuplet included
        std::uint32_t firstNote = 0;  // its notes: the track's notes from here on
        std::uint16_t noteCount = 0;
        std::uint8_t voice = 0;
        std::uint8_t dots = 0;
        std::uint8_t tupletEnters = 1;  // a triplet: 3 notes enter in the time of 2
        std::uint8_t tupletTimes = 1;
        bool grace = false;    // takes no time of its voice: it sounds just before the beat after it
        int chord = noText;    // the name of its chord diagram, an index into Song::texts
        int text = noText;     // its text, an index into Song::texts
    };

    struct Track {
        std::string name;
        std::vector<int> tuning;  // the open strings' MIDI notes, the highest string first
        bool flats = false;       // black keys of the tuning are named with flats ("Eb")
        int capo = 0;
        bool percussion = false;
        std::vector<Beat> beats;  // by bar, then by voice, then in time
        std::vector<Note> notes;  // the notes of every beat, in the order of the beats

        int strings() const { return static_cast<int>(tuning.size()); }
    };

    struct Bar {
        int numerator = 4;
        int denominator = 4;
        int start = 0;             // ticks from the start of the song
        bool repeatStart = false;
        int repeatTimes = 0;       // a repeat closes here and is played this many times; 0: none
        std::uint32_t endings = 0; // the alternate endings it belongs to: bit 0 the first
        std::string marker;        // a section's name
        int tempo = 0;             // a tempo set at this bar, quarter notes a minute; 0: none

        int length() const { return numerator * 4 * ticksPerQuarter / denominator; }
    };

    std::string title;
    std::string artist;
    int tempo = 120;  // of the first bar
    std::vector<Bar> bars;
    std::vector<Track> tracks;
    std::vector<std::string> texts;

    // What a note sounds: its open string, the capo, the fret and, for a
    // harmonic, the interval it sounds above that.
    static int pitchOf(const Track& track, const Note& note)
    {
        return track.tuning[note.string - 1u] + track.capo + note.fret + note.harmonicShift;
    }
    // A text of a beat: its chord name or text, "" for none.
    const std::string& textAt(int index) const
    {
        static const std::string none;
        return index == noText ? none : texts[static_cast<std::size_t>(index)];
    }
};
