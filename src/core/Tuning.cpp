/*
 * Turns typed tunings, string labels and scientific pitches into MIDI keys, and keys back into
 * names. `parse` strips blanks, cuts off the capo, looks the rest up in `namedTunings` and,
 * failing that, reads it as six notes by backtracking. `fromLabels` and `nameOf` search the same
 * table, the one by note names without octaves, the other by exact pitches. A text that cannot be
 * read gives an empty optional, not a partly filled tuning. No state is kept between calls; the
 * tables are constant.
 */
#include "core/Tuning.h"

#include <cctype>
#include <vector>

namespace {

// One row of the table below. `open` and `flats` are copied into the Tuning handed out, with capo
// 0; lookups go from the top and take the first row that matches.
struct NamedTuning {
    std::string_view name;  // lower case, without blanks
    std::string_view shown;  // as the program names it to the user
    std::array<int, Tuning::Strings> open;
    bool flats;
};

// Low string to high, as MIDI keys.
constexpr NamedTuning namedTunings[] = {
    {"standard", "standard", {40, 45, 50, 55, 59, 64}, false},
    {"dropd", "drop D", {38, 45, 50, 55, 59, 64}, false},
    {"dropc#", "drop C#", {37, 44, 49, 54, 58, 63}, false},
    {"dropc", "drop C", {36, 43, 48, 53, 57, 62}, false},
    {"halfstepdown", "half step down", {39, 44, 49, 54, 58, 63}, true},
    {"wholestepdown", "whole step down", {38, 43, 48, 53, 57, 62}, false},
    {"dadgad", "DADGAD", {38, 45, 50, 55, 57, 62}, false},
    {"opend", "open D", {38, 45, 50, 54, 57, 62}, false},
    {"opene", "open E", {40, 47, 52, 56, 59, 64}, false},
    {"openg", "open G", {38, 43, 50, 55, 59, 62}, false},
    {"opena", "open A", {40, 45, 52, 57, 61, 64}, false},
    {"openc", "open C", {36, 43, 48, 55, 60, 64}, false},
};

// The table's first row has to stay standard tuning: `isStandard` compares with it, and
// `tuningOfNotes` picks octaves by it.
constexpr std::array<int, Tuning::Strings> standardOpen = namedTunings[0].open;

// Both name tables are indexed by pitch class, C = 0 to B = 11, so their order must match
// `letterClass`.
constexpr std::string_view sharpNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
constexpr std::string_view flatNames[] = {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};

// Lower case without spaces and tabs, the form of the table's keys. Text that has no blanks keeps
// its length, which `parse` needs for its positions.
std::string squeezed(std::string_view text)
{
    std::string out;
    for (const char c : text)
        if (c != ' ' && c != '\t')
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The pitch class of a note letter, any case; -1 for any other character.
int letterClass(char c)
{
    switch (std::tolower(static_cast<unsigned char>(c))) {
    case 'c': return 0;
    case 'd': return 2;
    case 'e': return 4;
    case 'f': return 5;
    case 'g': return 7;
    case 'a': return 9;
    case 'b': return 11;
    default: return -1;
    }
}

// C++'s % keeps the sign of the left side, so 12 is added and the remainder taken again: -1 (C
// flat) becomes 11, and 12 (B sharp) becomes 0.
int pitchClass(int pitch)
{
    return ((pitch % 12) + 12) % 12;
}

// One note of a six-note answer: its pitch class, its octave when written,
// and whether it was written as a flat.
struct WrittenNote {
    int pitchClass;
    std::optional<int> octave;
    bool flat = false;
};

// Reads the notes from `at` to the end of `text` (no blanks in it) into
// `notes`, looking for a reading of exactly six. A "b" after a letter may
// be a flat or the next note ("dadgbe"): the flat is tried first.
bool readNotes(std::string_view text, std::size_t at, std::vector<WrittenNote>& notes)
{
    if (at == text.size())
        return notes.size() == Tuning::Strings;
    // Six notes are read but text is left over: this reading fails, which also keeps the recursion
    // at most six notes deep.
    if (notes.size() == Tuning::Strings)
        return false;
    const int letter = letterClass(text[at]);
    if (letter < 0)
        return false;
    // Takes one octave digit if there is one, adds the note and reads on. When the rest fails the
    // note is removed again, so the next reading starts from the same list.
    const auto readRest = [&](std::size_t next, int shift, bool flat) {
        std::optional<int> octave;
        if (next < text.size() && std::isdigit(static_cast<unsigned char>(text[next])))
            octave = text[next++] - '0';
        notes.push_back({pitchClass(letter + shift), octave, flat});
        if (readNotes(text, next, notes))
            return true;
        notes.pop_back();
        return false;
    };
    const std::size_t next = at + 1;
    if (next < text.size() && text[next] == '#')
        return readRest(next + 1, 1, false);
    // Only a small "b" can be a flat. In "dadgbe" the flat reading gives D A D Gb E, five notes,
    // and fails; the line below then reads G, and the "b" becomes the next note.
    if (next < text.size() && text[next] == 'b' && readRest(next + 1, -1, true))
        return true;
    return readRest(next, 0, false);
}

// Six written notes as open strings: a note without its octave is taken
// nearest the standard string it replaces, a tritone below rather than above.
std::optional<Tuning> tuningOfNotes(std::string_view text)
{
    std::vector<WrittenNote> notes;
    if (!readNotes(text, 0, notes))
        return std::nullopt;
    Tuning tuning;
    tuning.flats = false;
    for (int string = 0; string < Tuning::Strings; ++string) {
        const WrittenNote& note = notes[string];
        int pitch;
        if (note.octave) {
            // MIDI octaves start at C-1 = 0, hence the + 1: "D2" is 3 * 12 + 2 = 38.
            pitch = (*note.octave + 1) * 12 + note.pitchClass;
        } else {
            // Steps up from the standard string, 0..11, folded to -6..5. A D on the low E string
            // (40) is 10 up, so it becomes -2 and gives 38, not 50.
            int up = pitchClass(note.pitchClass - standardOpen[string]);
            if (up > 5)
                up -= 12;
            pitch = standardOpen[string] + up;
        }
        // A written octave can exceed the MIDI range: "G#9" would be 128, and the whole answer is
        // refused.
        if (pitch < Tunings::lowestPitch || pitch > Tunings::highestPitch)
            return std::nullopt;
        tuning.open[string] = pitch;
        // One flat among the six is enough to have the whole tuning's black keys named as flats.
        tuning.flats = tuning.flats || note.flat;
    }
    return tuning;
}

std::optional<int> capoOf(std::string_view text)
{
    // At most two digits, so the sum below cannot overflow; "capo" with no number after it is
    // refused too.
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    int capo = 0;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        capo = capo * 10 + (c - '0');
    }
    if (capo > Tuning::maxCapo)
        return std::nullopt;
    return capo;
}

}  // namespace

bool Tuning::isStandard() const
{
    return open == standardOpen;
}

namespace Tunings {

std::optional<Tuning> named(std::string_view name)
{
    const std::string key = squeezed(name);
    for (const NamedTuning& entry : namedTunings)
        if (entry.name == key)
            return Tuning{entry.open, 0, entry.flats};
    return std::nullopt;
}

std::optional<Tuning> parse(std::string_view answer)
{
    // The notes are read as typed, since the case of a "b" tells a flat;
    // names and "capo" are read in any case.
    std::string typed;
    for (const char c : answer)
        if (c != ' ' && c != '\t')
            typed += c;
    const std::string lower = squeezed(typed);
    std::size_t end = typed.size();
    std::optional<int> capo = 0;
    // `typed` has no blanks left, so a position in `lower` is the same position in `typed`, and
    // `end` can cut either.
    if (const std::size_t at = lower.rfind("capo"); at != std::string::npos) {
        capo = capoOf(std::string_view(lower).substr(at + 4));
        end = at;
    }
    // An unreadable capo spoils the whole answer, and a capo with no tuning before it ("capo 2")
    // is no answer either.
    if (!capo || end == 0)
        return std::nullopt;
    // Names go first; only a text that is no name is read as notes. Both ways leave the capo at 0,
    // so it is set afterwards.
    std::optional<Tuning> tuning = named(lower.substr(0, end));
    if (!tuning)
        tuning = tuningOfNotes(std::string_view(typed).substr(0, end));
    if (tuning)
        tuning->capo = *capo;
    return tuning;
}

std::optional<Tuning> fromLabels(const std::array<std::string, Tuning::Strings>& lowToHigh)
{
    std::array<int, Tuning::Strings> classes{};
    for (int string = 0; string < Tuning::Strings; ++string) {
        const std::string& label = lowToHigh[string];
        if (label.empty() || label.size() > 2 || letterClass(label[0]) < 0)
            return std::nullopt;
        int shift = 0;
        if (label.size() == 2) {
            if (label[1] == '#')
                shift = 1;
            else if (label[1] == 'b')
                shift = -1;
            else
                return std::nullopt;
        }
        // Labels carry no octave, so only pitch classes are compared: "D" and "d" both give 2,
        // "Eb" and "D#" both 3.
        classes[string] = pitchClass(letterClass(label[0]) + shift);
    }
    for (const NamedTuning& entry : namedTunings) {
        bool same = true;
        for (int string = 0; string < Tuning::Strings; ++string)
            same = same && pitchClass(entry.open[string]) == classes[string];
        // The row supplies the octaves the labels lack, and its own spelling, whichever way the
        // labels were written.
        if (same)
            return Tuning{entry.open, 0, entry.flats};
    }
    return std::nullopt;
}

std::string noteName(int pitch, bool flats)
{
    return std::string((flats ? flatNames : sharpNames)[pitchClass(pitch)]);
}

std::string scientificName(int pitch, bool flats)
{
    // Taking the pitch class off first leaves an exact multiple of 12: 40 gives 36 / 12 - 1 = 2,
    // so "E2".
    const int octave = (pitch - pitchClass(pitch)) / 12 - 1;
    return noteName(pitch, flats) + std::to_string(octave);
}

std::optional<SpelledPitch> parseScientific(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    const char letter = text[0];
    if (letter < 'A' || letter > 'G')
        return std::nullopt;
    std::size_t at = 1;
    int shift = 0;
    bool flat = false;
    if (at < text.size() && (text[at] == '#' || text[at] == 'b')) {
        flat = text[at] == 'b';
        shift = flat ? -1 : 1;
        ++at;
    }
    bool negative = false;
    if (at < text.size() && text[at] == '-') {
        negative = true;
        ++at;
    }
    // Exactly one octave digit must be left, and nothing after it; this also refuses a text that
    // ends after the letter, the accidental or the minus.
    if (at + 1 != text.size() || !std::isdigit(static_cast<unsigned char>(text[at])))
        return std::nullopt;
    const int octave = negative ? -(text[at] - '0') : text[at] - '0';
    // The shift is added after the octave, so "Cb4" is 60 - 1 = 59, a key below C4. "C-1" gives 0,
    // the lowest key.
    const int pitch = (octave + 1) * 12 + letterClass(letter) + shift;
    if (pitch < lowestPitch || pitch > highestPitch)
        return std::nullopt;
    return SpelledPitch{pitch, flat};
}

std::string label(const Tuning& tuning, int tabString)
{
    return noteName(tuning.openPitch(tabString), tuning.flats);
}

std::string nameOf(const Tuning& tuning)
{
    // Only the pitches decide, so a capo or another spelling does not hide a tuning's name.
    for (const NamedTuning& entry : namedTunings)
        if (entry.open == tuning.open)
            return std::string(entry.shown);
    return describe(tuning);
}

std::string describe(const Tuning& tuning)
{
    std::string text;
    for (int string = 0; string < Tuning::Strings; ++string) {
        if (string > 0)
            text += ' ';
        text += noteName(tuning.open[string], tuning.flats);
    }
    return text;
}

}  // namespace Tunings
