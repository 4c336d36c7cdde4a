#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The pitches of the six open strings and the capo: what a fret sounds.
// Pitches are MIDI key numbers (60 is middle C, the low E string 40).
struct Tuning {
    static constexpr int Strings = 6;
    static constexpr int maxCapo = 12;

    std::array<int, Strings> open{40, 45, 50, 55, 59, 64};  // low string to high, without the capo
    int capo = 0;        // 0..12: every string sounds this many frets higher
    bool flats = false;  // names of black keys are written "Eb", else "D#"

    // The string of the tab (0 the top row, high, .. 5 the low string)
    // fretted at `fret`, the capo included.
    constexpr int pitchOf(int tabString, int fret) const { return openPitch(tabString) + capo + fret; }
    // The open string without the capo.
    constexpr int openPitch(int tabString) const { return open[Strings - 1 - tabString]; }

    // Standard tuning's pitches, whatever the capo and the spelling.
    bool isStandard() const;

    bool operator==(const Tuning&) const = default;
};

namespace Tunings {

constexpr int lowestPitch = 0;
constexpr int highestPitch = 127;

// A tuning by its name ("standard", "drop d", "drop c#", "drop c",
// "half step down", "whole step down", "dadgad", "open d", "open e",
// "open g", "open a", "open c"), case and blanks ignored.
std::optional<Tuning> named(std::string_view name);

// The answer to "Enter Tuning": a name, or six note names low to high
// ("DADGBE", "D A D G B E", "Eb Ab Db Gb Bb Eb", each may carry its octave:
// "D2"), then optionally "capo N" with N 0..12. A note without an octave is
// taken in the octave nearest the standard string it stands for.
std::optional<Tuning> parse(std::string_view answer);

// The tuning whose open strings, low to high, have these note names (each
// as a label of a posted tab: "D", "e", "Eb", "F#"), when it is one of the
// named tunings; the names must all be read.
std::optional<Tuning> fromLabels(const std::array<std::string, Tuning::Strings>& lowToHigh);

// "E", "Eb", "F#": the note name of a pitch, without its octave.
std::string noteName(int pitch, bool flats);
// "E2", "Eb2", "F#3": scientific pitch, middle C is C4.
std::string scientificName(int pitch, bool flats);
// A scientific pitch back, with its spelling; nothing for any other text.
struct SpelledPitch {
    int pitch;
    bool flat;  // written with "b"
};
std::optional<SpelledPitch> parseScientific(std::string_view text);

// The label of a string of the tab (0 high .. 5 low): its open note name.
std::string label(const Tuning& tuning, int tabString);
// "D A D G B E": the open strings' names, low to high.
std::string describe(const Tuning& tuning);
// What the tuning is called, without its capo: "drop D", "DADGAD", "open G"
// for a named tuning, else its open strings as `describe` gives them.
std::string nameOf(const Tuning& tuning);

}  // namespace Tunings
