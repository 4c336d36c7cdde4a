#include "chords/Pitches.h"

namespace Pitches {
namespace {

// Two characters a pitch or interval, a one-character name padded with a
// blank.
constexpr std::string_view noteNames = "A A#B C C#D D#E F F#G G#";
constexpr std::string_view intervalNames = "1 b22 b33 4 b55 b6 6b77 ";

constexpr int midiA = 9;  // the pitch class of A among MIDI keys

std::string_view entry(std::string_view table, int number)
{
    return table.substr(static_cast<std::size_t>(number - 1) * 2, 2);
}

// The pitch of a MIDI key.
int pitchOfKey(int key)
{
    return ((key - midiA) % count + count) % count + 1;
}

// The blank pads on either side: the sixth is " 6".
std::string_view withoutBlank(std::string_view padded)
{
    const std::size_t first = padded.find_first_not_of(' ');
    return padded.substr(first, padded.find_last_not_of(' ') - first + 1);
}

}  // namespace

// Solver strings run low to high, as the tuning's open strings do.
StringPitches ofFrets(const Frets& frets, const Tuning& tuning)
{
    StringPitches pitches;
    for (std::size_t string = 0; string < frets.size(); ++string)
        if (frets[string])
            pitches[string] = pitchOfKey(tuning.open[string] + tuning.capo + *frets[string]);
    return pitches;
}

std::optional<int> bassOf(const Frets& frets, const Tuning& tuning)
{
    std::optional<int> lowestKey;
    for (std::size_t string = 0; string < frets.size(); ++string)
        if (frets[string]) {
            const int key = tuning.open[string] + *frets[string];
            if (!lowestKey || key < *lowestKey)
                lowestKey = key;
        }
    if (!lowestKey)
        return std::nullopt;
    return pitchOfKey(*lowestKey + tuning.capo);
}

int transposed(int pitch, int semitones)
{
    return pitchOfKey(pitch - 1 + midiA + semitones);
}

std::string_view paddedName(int pitch)
{
    return entry(noteNames, pitch);
}

std::string_view name(int pitch)
{
    return withoutBlank(paddedName(pitch));
}

std::string label(int pitch)
{
    const std::string_view sharp = name(pitch);
    if (sharp.size() == 1)
        return "  " + std::string(sharp);
    // The flat name of a sharp is the next letter's: G# wraps round to Ab.
    const char nextLetter = sharp[0] == 'G' ? 'A' : static_cast<char>(sharp[0] + 1);
    return std::string(sharp) + "/" + nextLetter + "b";
}

int intervalAbove(int root, int pitch)
{
    const int interval = pitch - root + 1;
    return interval <= 0 ? interval + count : interval;
}

std::string_view intervalName(int interval)
{
    return withoutBlank(entry(intervalNames, interval));
}

}  // namespace Pitches
