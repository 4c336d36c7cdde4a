/*
 * Reads a MusicXML score into a Song; a compressed file is unpacked first and its score then takes
 * the same path as a plain one. Each part gets its own PartReader, in document order: the first
 * sets the signatures, repeats, markers and tempos of the shared bars, later ones add their
 * tracks, texts and any further bars. Within a measure a cursor in divisions gives each beat its
 * start. Notes without a string wait until their beat is whole, because the notes of a chord must
 * be placed together.
 */
#include "music/MusicXmlReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <utility>

#include "music/FretChoice.h"
#include "music/HarmonicPitch.h"
#include "music/ImportFailure.h"
#include "music/XmlText.h"
#include "music/ZipArchive.h"

namespace MusicXml {
namespace {

constexpr int mostStrings = 10;
constexpr int graceTicks = Song::ticksPerQuarter / 8;  // a grace note sounds a 32nd before its beat
// No measure holds more than this many ticks: 4,096 whole notes.
constexpr long long longestMeasure = 4096LL * 4 * Song::ticksPerQuarter;
// Both tunings run from string 1, the highest, downwards, the order in which takeStrings fills the
// track.
constexpr std::array<int, 6> standardTuning = {64, 59, 55, 50, 45, 40};
constexpr std::array<int, 4> bassTuning = {43, 38, 33, 28};

bool named(pugi::xml_node node, const char* name)
{
    return std::strcmp(node.name(), name) == 0;
}

// Fractions are rounded and text after the number is ignored, so "2.5" gives 3. `otherwise` stands
// in for missing or unreadable text and for values beyond 1e12, which keeps the rounding within
// long long.
long long numberOf(pugi::xml_node node, long long otherwise)
{
    const char* text = node.text().get();
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || !std::isfinite(value) || std::abs(value) > 1e12)
        return otherwise;
    return std::llround(value);
}

// A pitch: C4 (middle C) is 60.
std::optional<int> pitchOf(pugi::xml_node node, const char* stepName, const char* alterName, const char* octaveName)
{
    // Semitones above C, indexed by the letter's distance from A.
    static constexpr int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char* step = node.child(stepName).text().get();
    // The second character is looked at only after a valid letter, so empty text is refused
    // without reading past its end.
    if (step[0] < 'A' || step[0] > 'G' || step[1] != '\0')
        return std::nullopt;
    // The fallback of -100 takes a missing octave far below 0, where the range check refuses it.
    const long long octave = numberOf(node.child(octaveName), -100);
    // E4 is (4 + 1) * 12 + 4 = 64, and B flat 3 is (3 + 1) * 12 + 11 - 1 = 58.
    const long long pitch = (octave + 1) * 12 + steps[step[0] - 'A'] + numberOf(node.child(alterName), 0);
    if (pitch < 0 || pitch > 127)
        return std::nullopt;
    return static_cast<int>(pitch);
}

// "1, 2" or "1 2": the endings a bar belongs to, bit 0 the first.
std::uint32_t endingsOf(const char* numbers)
{
    std::uint32_t bits = 0;
    for (const char* at = numbers; *at;) {
        char* end = nullptr;
        const long number = std::strtol(at, &end, 10);
        // Commas and other text that starts no number are stepped over one character at a time;
        // strtol skips spaces itself.
        if (end == at) {
            ++at;
            continue;
        }
        // The result has 32 bits, so a larger number has no bit and is dropped. "1, 2" gives 3.
        if (number >= 1 && number <= 32)
            bits |= 1u << (number - 1);
        at = end;
    }
    return bits;
}

// The name of a <harmony>: "Am", "G/B", "C#m7b5".
std::string chordName(pugi::xml_node harmony)
{
    static const std::map<std::string, std::string> kinds = {
        {"major", ""},          {"minor", "m"},
        {"augmented", "aug"},   {"diminished", "dim"},
        {"dominant", "7"},      {"major-seventh", "maj7"},
        {"minor-seventh", "m7"}, {"diminished-seventh", "dim7"},
        {"augmented-seventh", "aug7"}, {"half-diminished", "m7b5"},
        {"major-minor", "m(maj7)"}, {"major-sixth", "6"},
        {"minor-sixth", "m6"},  {"dominant-ninth", "9"},
        {"major-ninth", "maj9"}, {"minor-ninth", "m9"},
        {"dominant-11th", "11"}, {"major-11th", "maj11"},
        {"minor-11th", "m11"},  {"dominant-13th", "13"},
        {"major-13th", "maj13"}, {"minor-13th", "m13"},
        {"suspended-second", "sus2"}, {"suspended-fourth", "sus4"},
        {"power", "5"},
    };
    const auto spelled = [](pugi::xml_node note, const char* step, const char* alter) {
        std::string name = note.child(step).text().get();
        const long long change = numberOf(note.child(alter), 0);
        name += change > 0 ? "#" : change < 0 ? "b" : "";
        return name;
    };
    const pugi::xml_node root = harmony.child("root");
    if (!root)
        return "";
    std::string name = spelled(root, "root-step", "root-alter");
    const pugi::xml_node kind = harmony.child("kind");
    // The score's own spelling wins over the table, even when it is empty and leaves the root
    // alone.
    if (const pugi::xml_attribute text = kind.attribute("text")) {
        name += text.value();
    } else {
        const auto found = kinds.find(kind.text().get());
        // A kind that is not in the table adds nothing, so the name is still the root and any
        // bass.
        if (found != kinds.end())
            name += found->second;
    }
    if (const pugi::xml_node bass = harmony.child("bass"))
        name += "/" + spelled(bass, "bass-step", "bass-alter");
    return name;
}

// What a part's attributes say of its strings: the TAB staff, its tuning
// and capo.
struct Strings {
    int tabStaff = 0;  // 0: no TAB staff
    std::map<int, int> tuning;  // line (1 the lowest) to pitch
    int lines = 0;
    int capo = 0;
    int transpose = 0;  // semitones the written notes sound above
    // Set by any tuning line with a negative alter, and never cleared again.
    bool flats = false;
    // A percussion track gets no tuning, and its beats hold no notes.
    bool percussion = false;
};

// Reads one part into one track, measure by measure. The divisions, the open ending, pending
// texts, the current beat and a wavy line all carry over from one measure to the next, so a reader
// serves a single part. It holds references to the song and the track, which must stay where they
// are until read() returns.
class PartReader {
public:
    PartReader(Song& song, Song::Track& track, bool setsBars) : song_(song), track_(track), setsBars_(setsBars) {}

    void read(pugi::xml_node part);

private:
    void readMeasure(pugi::xml_node measure, int bar);
    void readAttributes(pugi::xml_node attributes, Song::Bar& bar);
    void takeStrings();
    void readBarline(pugi::xml_node barline, Song::Bar& bar);
    void readDirection(pugi::xml_node direction, int bar);
    void setTempo(long long tempo, int bar);
    void readNote(pugi::xml_node note, int bar);
    void readNotations(pugi::xml_node notations, Song::Note& read);
    void readWavyLine(pugi::xml_node notations, Song::Note& read);
    void placeChord();
    int addText(std::string text);
    // Multiplies before dividing, and rounds down where a division is no whole number of ticks.
    // Positions stay in divisions and are converted from the measure's start each time, so the
    // rounding does not add up from note to note.
    long long ticks(long long divisions) const { return divisions * Song::ticksPerQuarter / divisions_; }
    void move(long long by);

    Song& song_;
    Song::Track& track_;
    // True for one part only, so that the others cannot overwrite what the bars already say.
    bool setsBars_;
    Strings strings_;
    bool stringsTaken_ = false;
    long long divisions_ = 1;
    long long position_ = 0;  // in divisions from the measure's start
    long long lastStart_ = 0;
    // Voice names to numbers in order of first appearance, kept for the whole part so that a voice
    // has the same number in every measure.
    std::map<std::string, std::uint8_t> voices_;
    // Indexes into song_.texts, held until the next new beat takes them.
    int pendingText_ = Song::noText;
    int pendingChord_ = Song::noText;
    // The endings of a bracket that has started and not yet stopped; 0 when there is none.
    std::uint32_t openEnding_ = 0;
    // The beat being read, whose notes without strings get them once it
    // is whole, and their pitches.
    std::optional<std::size_t> beat_;
    // In the same order as the beat's notes with string 0, which placeChord relies on to match
    // them up.
    std::vector<int> unplaced_;
    // A wavy line of vibrato under way: the beat it began on.
    std::optional<std::size_t> wavyLine_;
};

void PartReader::read(pugi::xml_node part)
{
    int bar = 0;
    for (pugi::xml_node measure : part.children("measure")) {
        // The first part creates the bars; a later part adds some only when it has more measures.
        // A new bar takes the signature of the one before and starts where that ends. The previous
        // measure has been read by now, so its signature, and with it its length, is settled.
        if (static_cast<std::size_t>(bar) >= song_.bars.size()) {
            Song::Bar next;
            if (!song_.bars.empty()) {
                const Song::Bar& last = song_.bars.back();
                next.numerator = last.numerator;
                next.denominator = last.denominator;
                next.start = Song::later(last.start, last.length());
            }
            song_.bars.push_back(next);
        }
        readMeasure(measure, bar++);
    }
    // No further note will close the last beat, so it is placed here.
    placeChord();
    // A part without any notes still gets its tuning.
    takeStrings();
}

void PartReader::readMeasure(pugi::xml_node measure, int bar)
{
    // The reference holds for the whole measure because bars are added only in read(), between
    // measures.
    Song::Bar& header = song_.bars[static_cast<std::size_t>(bar)];
    // A bar inside an open bracket belongs to its endings even if its own barlines do not mention
    // them.
    if (setsBars_)
        header.endings = openEnding_;
    position_ = 0;
    lastStart_ = 0;
    for (pugi::xml_node child : measure.children()) {
        if (named(child, "attributes")) {
            readAttributes(child, header);
        } else if (named(child, "note")) {
            readNote(child, bar);
        } else if (named(child, "backup")) {
            // A backup returns to an earlier time, usually to write another voice of the same
            // measure.
            move(-numberOf(child.child("duration"), 0));
        } else if (named(child, "forward")) {
            move(numberOf(child.child("duration"), 0));
        } else if (named(child, "barline") && setsBars_) {
            readBarline(child, header);
        } else if (named(child, "direction")) {
            readDirection(child, bar);
        } else if (named(child, "sound") && setsBars_ && child.attribute("tempo")) {
            setTempo(std::llround(child.attribute("tempo").as_double()), bar);
        } else if (named(child, "harmony")) {
            // A chord name stands before the note it belongs to, so it waits for the next new
            // beat; another name before that beat replaces it.
            pendingChord_ = addText(chordName(child));
        }
    }
}

void PartReader::move(long long by)
{
    // A backup that reaches before the measure's start stops at 0.
    position_ = std::max(0LL, position_ + by);
    // Checked in ticks, so the limit is the same musical length whatever the divisions.
    if (ticks(position_) > longestMeasure)
        throw ImportFailure("has a measure longer than 4,096 whole notes");
}

void PartReader::readAttributes(pugi::xml_node attributes, Song::Bar& bar)
{
    if (const pugi::xml_node divisions = attributes.child("divisions")) {
        const long long value = numberOf(divisions, 0);
        // ticks() divides by this value, so 0, which also stands for unreadable text, must not get
        // through.
        if (value < 1 || value > 1'000'000)
            throw ImportFailure("has divisions of " + std::string(divisions.text().get()));
        divisions_ = value;
    }
    if (const pugi::xml_node time = attributes.child("time"); time && setsBars_) {
        // "3+2" beats are 5; no sum goes past what any time signature has.
        long long beats = 0;
        for (const char* at = time.child("beats").text().get(); *at;) {
            char* end = nullptr;
            // strtol takes the plus as the sign of the next number, so "3+2" adds 3 and then 2.
            // Where no number starts, one character is skipped so that the loop moves on.
            beats = std::min(beats + std::clamp(std::strtol(at, &end, 10), -1000L, 1000L), 100'000LL);
            at = end == at ? at + 1 : end;
        }
        const long long type = numberOf(time.child("beat-type"), 0);
        // type & (type - 1) is 0 only for powers of two: 8 & 7 is 0, but 6 & 5 is 4.
        if (beats < 1 || beats > 255 || type < 1 || type > 64 || (type & (type - 1)) != 0)
            throw ImportFailure("has a time signature of " + std::to_string(beats) + "/" + std::to_string(type));
        bar.numerator = static_cast<int>(beats);
        bar.denominator = static_cast<int>(type);
    }
    // Clefs are read before the staff details because the TAB staff found here decides whose
    // details count. The first TAB clef wins, and one without a number is on staff 1.
    for (pugi::xml_node clef : attributes.children("clef")) {
        const std::string sign = clef.child("sign").text().get();
        if (sign == "TAB" && strings_.tabStaff == 0)
            strings_.tabStaff = clef.attribute("number").as_int(1);
        if (sign == "percussion")
            strings_.percussion = true;
    }
    for (pugi::xml_node details : attributes.children("staff-details")) {
        const int staff = details.attribute("number").as_int(strings_.tabStaff > 0 ? strings_.tabStaff : 1);
        // Once there is a TAB staff, the lines and tuning of other staves would only overwrite its
        // own.
        if (strings_.tabStaff > 0 && staff != strings_.tabStaff)
            continue;
        if (const pugi::xml_node lines = details.child("staff-lines"))
            strings_.lines = static_cast<int>(numberOf(lines, 0));
        for (pugi::xml_node tuning : details.children("staff-tuning")) {
            // A line whose pitch cannot be read stays out of the map, which takeStrings then
            // treats as an incomplete tuning.
            if (const std::optional<int> pitch = pitchOf(tuning, "tuning-step", "tuning-alter", "tuning-octave"))
                strings_.tuning[tuning.attribute("line").as_int(0)] = *pitch;
            strings_.flats = strings_.flats || numberOf(tuning.child("tuning-alter"), 0) < 0;
        }
        if (const pugi::xml_node capo = details.child("capo"))
            strings_.capo = static_cast<int>(numberOf(capo, 0));
    }
    // An octave change of -1 with no chromatic part gives -12, as for guitar music written an
    // octave above its sound.
    if (const pugi::xml_node transpose = attributes.child("transpose"))
        strings_.transpose = static_cast<int>(numberOf(transpose.child("chromatic"), 0) +
                                              12 * numberOf(transpose.child("octave-change"), 0));
}

// The part's strings, once its first notes need them: a tuning line by
// line from the lowest, or the standard tuning of a guitar (of a bass for
// four lines).
void PartReader::takeStrings()
{
    // The first note fixes the strings. Attributes that come later do not change them, so all
    // notes of the track refer to one tuning.
    if (stringsTaken_)
        return;
    stringsTaken_ = true;
    track_.percussion = strings_.percussion;
    if (strings_.percussion)
        return;
    // The stated number of lines comes first, then the number of tuned lines, then six.
    int lines = strings_.lines > 0 ? strings_.lines : static_cast<int>(strings_.tuning.size());
    if (lines == 0)
        lines = 6;
    if (lines < 1 || lines > mostStrings)
        throw ImportFailure("has a staff of " + std::to_string(lines) + " strings");
    bool complete = true;
    for (int line = lines; line >= 1; --line) {
        const auto found = strings_.tuning.find(line);
        complete = complete && found != strings_.tuning.end();
        // The 0 only fills a gap; an incomplete tuning is replaced below or the file refused.
        track_.tuning.push_back(found == strings_.tuning.end() ? 0 : found->second);
    }
    // One missing line discards the whole tuning given, rather than mixing it with standard
    // pitches.
    if (!complete) {
        if (lines == 6)
            track_.tuning.assign(standardTuning.begin(), standardTuning.end());
        else if (lines == 4)
            track_.tuning.assign(bassTuning.begin(), bassTuning.end());
        else
            throw ImportFailure("has a staff of " + std::to_string(lines) + " strings without their tuning");
    }
    if (strings_.capo < 0 || strings_.capo > 24)
        throw ImportFailure("has a capo at fret " + std::to_string(strings_.capo));
    track_.capo = strings_.capo;
    track_.flats = strings_.flats;
}

void PartReader::readBarline(pugi::xml_node barline, Song::Bar& bar)
{
    if (const pugi::xml_node repeat = barline.child("repeat")) {
        const std::string direction = repeat.attribute("direction").value();
        if (direction == "forward")
            bar.repeatStart = true;
        // A backward repeat without a count is played twice.
        if (direction == "backward")
            bar.repeatTimes = std::clamp(repeat.attribute("times").as_int(2), 2, 99);
    }
    if (const pugi::xml_node ending = barline.child("ending")) {
        const std::string type = ending.attribute("type").value();
        const std::uint32_t numbers = endingsOf(ending.attribute("number").value());
        // A bracket that starts in one bar and stops in the next marks both: readMeasure hands
        // openEnding_ to the second before its barline is read. Any type other than "start" closes
        // the bracket but still counts for its own bar.
        if (type == "start") {
            openEnding_ = numbers;
            bar.endings = numbers;
        } else {
            bar.endings |= numbers;
            openEnding_ = 0;
        }
    }
}

void PartReader::readDirection(pugi::xml_node direction, int bar)
{
    long long metronome = 0;
    for (pugi::xml_node type : direction.children("direction-type")) {
        if (const pugi::xml_node words = type.child("words"); words && words.text().get()[0] != '\0') {
            std::string text = words.text().get();
            // Words that come before the same beat are joined with a space. The joined text is a
            // new entry, and the pending index moves to it.
            if (pendingText_ != Song::noText)
                text = song_.texts[static_cast<std::size_t>(pendingText_)] + " " + text;
            pendingText_ = addText(std::move(text));
        }
        if (const pugi::xml_node rehearsal = type.child("rehearsal"); rehearsal && setsBars_) {
            Song::Bar& header = song_.bars[static_cast<std::size_t>(bar)];
            if (header.marker.empty())
                header.marker = rehearsal.text().get();
        }
        if (const pugi::xml_node beats = type.child("metronome")) {
            const std::string unit = beats.child("beat-unit").text().get();
            const long long perMinute = numberOf(beats.child("per-minute"), 0);
            // The beat unit in eighths; a quarter, like any unit not listed, counts as 2.
            const int eighths = unit == "eighth" ? 1 : unit == "half" ? 4 : unit == "whole" ? 8 : 2;
            // Converts to quarter notes a minute, with half as much again for a dot: a dotted
            // quarter at 80 is 80 * 2 * 3 / 4 = 120, a half note at 60 is 60 * 4 * 2 / 4 = 120.
            metronome = perMinute * eighths * (beats.child("beat-unit-dot") ? 3 : 2) / 4;
        }
    }
    if (!setsBars_)
        return;
    // The playback tempo takes precedence over the printed metronome mark.
    if (const pugi::xml_attribute tempo = direction.child("sound").attribute("tempo"))
        setTempo(std::llround(tempo.as_double()), bar);
    else if (metronome > 0)
        setTempo(metronome, bar);
}

void PartReader::setTempo(long long tempo, int bar)
{
    // A tempo out of range is passed over, not a reason to refuse the file.
    if (tempo < 1 || tempo > 1000)
        return;
    // A tempo at the very start is the song's own. Elsewhere it belongs to its bar, where 0 means
    // none yet and the first one found stays.
    if (bar == 0 && position_ == 0)
        song_.tempo = static_cast<int>(tempo);
    else if (song_.bars[static_cast<std::size_t>(bar)].tempo == 0)
        song_.bars[static_cast<std::size_t>(bar)].tempo = static_cast<int>(tempo);
}

// Adds a <note> to the current beat, or closes that beat and opens a new one. Notes that are not
// kept, such as cue notes or those of another staff, still move the cursor, so that what follows
// keeps its time.
void PartReader::readNote(pugi::xml_node note, int bar)
{
    // The check of string numbers below needs the tuning.
    takeStrings();
    const bool chord = static_cast<bool>(note.child("chord"));
    const bool grace = static_cast<bool>(note.child("grace"));
    const long long duration = grace ? 0 : std::max(0LL, numberOf(note.child("duration"), 0));
    const int staff = note.child("staff").text().as_int(1);
    const bool counted = strings_.tabStaff == 0 || staff == strings_.tabStaff;
    // By the time a chord's further notes are read, the cursor has passed its first one. After a
    // note at 0 lasting 2 divisions the cursor is at 2, but the chord's next note still starts at
    // 0.
    if (!chord && !grace && counted)
        lastStart_ = position_;
    const long long start = chord ? lastStart_ : position_;
    if (!chord)
        move(duration);
    if (!counted || note.child("cue"))
        return;

    Song::Note read;
    const std::optional<int> pitch = pitchOf(note.child("pitch"), "step", "alter", "octave");
    const pugi::xml_node technical = note.child("notations").child("technical");
    const int string = technical.child("string").text().as_int(0);
    const int fret = technical.child("fret").text().as_int(-1);
    // Strings count from 1 and an open string is fret 0, hence the different values for a missing
    // string and a missing fret.
    const bool placed = string >= 1 && fret >= 0;
    if (placed && (string > track_.strings() || fret > 99))
        throw ImportFailure("has a note on string " + std::to_string(string) + " at fret " + std::to_string(fret));
    // False for a rest, which still makes a beat, only without notes.
    const bool sounds = pitch || placed;
    if (!chord || !beat_ || grace) {
        // The previous beat is whole now. It must be placed before firstNote is taken below, since
        // placing can drop notes and shorten track_.notes.
        placeChord();
        Song::Beat beat;
        beat.bar = bar;
        beat.grace = grace;
        // A grace note does not move the cursor and starts ahead of it; at the measure's start its
        // beat therefore begins at -graceTicks.
        beat.start = static_cast<int>(grace ? ticks(position_) - graceTicks : ticks(start));
        beat.duration = static_cast<int>(grace ? graceTicks : ticks(duration));
        const std::string voice = note.child("voice").text().get();
        // emplace keeps the number of a voice already known and gives a new one the count so far:
        // voices "1" and "5" become 0 and 1. From the 256th on, voices share 255.
        beat.voice = voices_.emplace(voice, static_cast<std::uint8_t>(std::min<std::size_t>(voices_.size(), 255)))
                         .first->second;
        beat.dots = static_cast<std::uint8_t>(std::min<std::ptrdiff_t>(
            std::distance(note.children("dot").begin(), note.children("dot").end()), 3));
        if (const pugi::xml_node modification = note.child("time-modification")) {
            // A triplet has 3 notes in the time of 2. The clamps keep both values within a byte
            // and above 0.
            beat.tupletEnters = static_cast<std::uint8_t>(std::clamp(modification.child("actual-notes").text().as_int(1), 1, 255));
            beat.tupletTimes = static_cast<std::uint8_t>(std::clamp(modification.child("normal-notes").text().as_int(1), 1, 255));
        }
        // Taking the texts clears them, so they show on this beat alone.
        beat.chord = std::exchange(pendingChord_, Song::noText);
        beat.text = std::exchange(pendingText_, Song::noText);
        // A beat's notes lie next to each other from firstNote on, which holds because notes are
        // only ever added to the newest beat.
        beat.firstNote = static_cast<std::uint32_t>(track_.notes.size());
        track_.beats.push_back(beat);
        beat_ = track_.beats.size() - 1;
    }
    if (!sounds || track_.percussion)
        return;
    Song::Beat& beat = track_.beats[*beat_];
    // noteCount has 16 bits; further notes are dropped instead of wrapping it to 0.
    if (beat.noteCount == UINT16_MAX)
        return;
    // String 0 marks a note that placeChord has yet to give a place.
    read.string = static_cast<std::uint8_t>(placed ? string : 0);
    read.fret = static_cast<std::uint8_t>(placed ? fret : 0);
    read.tied = static_cast<bool>(note.find_child_by_attribute("tie", "type", "stop")) ||
                static_cast<bool>(note.child("notations").find_child_by_attribute("tied", "type", "stop"));
    read.dead = std::strcmp(note.child("notehead").text().get(), "x") == 0;
    readNotations(note.child("notations"), read);
    // A note that sounds but has no place must have a pitch, so it can be read here. The
    // transposition turns the written pitch into the sounding one.
    if (!placed)
        unplaced_.push_back(*pitch + strings_.transpose);
    track_.notes.push_back(read);
    // Counted only after readNotations, because readWavyLine knows the beat's first note by a
    // count of 0.
    ++beat.noteCount;
}

void PartReader::readNotations(pugi::xml_node notations, Song::Note& read)
{
    const pugi::xml_node technical = notations.child("technical");
    if (technical.find_child_by_attribute("hammer-on", "type", "start"))
        read.legato = Song::Legato::HammerOn;
    else if (technical.find_child_by_attribute("pull-off", "type", "start"))
        read.legato = Song::Legato::PullOff;
    read.tapped = static_cast<bool>(technical.child("tap"));
    // The first bend says how far; a later one with <release/> lets it back.
    for (pugi::xml_node bend : technical.children("bend")) {
        const double alter = bend.child("bend-alter").text().as_double(0);
        if (bend.child("release")) {
            // A release counts only after a bend that went somewhere.
            read.bendReleased = read.bend != 0;
        } else if (read.bend == 0 && std::abs(alter) >= 0.01) {
            const int semitones = std::clamp(static_cast<int>(std::lround(alter)), -24, 24);
            // A bend smaller than half a semitone rounds to 0, which would mean no bend, so it
            // becomes one semitone in its own direction: 0.25 gives 1 and -0.25 gives -1.
            read.bend = static_cast<std::int8_t>(semitones != 0 ? semitones : alter > 0 ? 1 : -1);
        }
    }
    if (notations.find_child_by_attribute("slide", "type", "start") ||
        notations.find_child_by_attribute("glissando", "type", "start"))
        read.slideOut = Song::SlideOut::Shift;
    readWavyLine(notations, read);
    if (const pugi::xml_node harmonic = technical.child("harmonic")) {
        read.harmonic = harmonic.child("artificial") ? Song::Harmonic::Artificial : Song::Harmonic::Natural;
        // A note without a string has fret 0 here; placeChord works the shift out again once the
        // fret is known.
        read.harmonicShift = HarmonicPitch::stored(HarmonicPitch::usual(read.harmonic, read.fret));
    }
}

// Vibrato is a wavy line over the notes from the one it starts on to the
// one it stops on; a line that stops on the very next beat covered only its
// first note (Fretly's own writer stops a line of one note on the note
// after it, since notation programs keep no line that starts and stops on
// one note).
void PartReader::readWavyLine(pugi::xml_node notations, Song::Note& read)
{
    const pugi::xml_node ornaments = notations.child("ornaments");
    const bool starts = static_cast<bool>(ornaments.find_child_by_attribute("wavy-line", "type", "start"));
    const bool stops = static_cast<bool>(ornaments.find_child_by_attribute("wavy-line", "type", "stop"));
    const bool firstOfBeat = track_.beats[*beat_].noteCount == 0;
    if (starts && !wavyLine_) {
        read.vibrato = true;
        wavyLine_ = beat_;
    } else if (stops && wavyLine_) {
        // For a line begun on beat 3, a stop on beat 4 leaves the stopping note plain, while a
        // stop on beat 6 gives it vibrato.
        read.vibrato = false || (*wavyLine_ + 1 != *beat_ && *wavyLine_ != *beat_);
        wavyLine_.reset();
    } else {
        // On the beats in between, the first note of each carries the vibrato.
        read.vibrato = starts || (wavyLine_ && *wavyLine_ != *beat_ && firstOfBeat);
    }
}

// The notes of the beat just read that came without strings: each gets a
// string and fret, and one that finds none is left out.
void PartReader::placeChord()
{
    if (!beat_ || unplaced_.empty()) {
        unplaced_.clear();
        return;
    }
    Song::Beat& beat = track_.beats[*beat_];
    // The loop below takes one place for each pitch, in the order of unplaced_.
    const std::vector<FretChoice::Place> places = FretChoice::choose(unplaced_, track_.tuning, track_.capo);
    std::size_t next = 0;
    std::uint32_t kept = beat.firstNote;
    // Closes gaps in place. `kept` never runs ahead of `index`, so no note is overwritten before
    // it is read: if the second of three finds no string, the third moves into its slot and the
    // count becomes 2.
    for (std::uint32_t index = beat.firstNote; index < beat.firstNote + beat.noteCount; ++index) {
        Song::Note note = track_.notes[index];
        if (note.string == 0) {
            const FretChoice::Place& place = places[next++];
            if (place.string == 0)
                continue;
            note.string = static_cast<std::uint8_t>(place.string);
            note.fret = static_cast<std::uint8_t>(place.fret);
            if (note.harmonic != Song::Harmonic::None)
                note.harmonicShift = HarmonicPitch::stored(HarmonicPitch::usual(note.harmonic, note.fret));
        }
        track_.notes[kept++] = note;
    }
    beat.noteCount = static_cast<std::uint16_t>(kept - beat.firstNote);
    // Cutting the tail is right only because this is the track's last beat, so its notes are the
    // last in the vector.
    track_.notes.resize(kept);
    unplaced_.clear();
}

// Texts are only added, so an index once given out keeps its meaning.
int PartReader::addText(std::string text)
{
    song_.texts.push_back(std::move(text));
    return static_cast<int>(song_.texts.size() - 1);
}

// The part itself has only an id; its name stands in the part-list entry with the same id.
std::string partName(pugi::xml_node root, const char* id)
{
    const pugi::xml_node part = root.child("part-list").find_child_by_attribute("score-part", "id", id);
    return XmlText::childText(part, "part-name");
}

Song readScore(std::string& xml)
{
    pugi::xml_document document;
    XmlText::parse(document, xml);
    // Tested before the partwise root, so that a timewise score is refused with its own reason.
    if (document.child("score-timewise"))
        throw ImportFailure("is a timewise MusicXML score (only partwise scores are read)");
    const pugi::xml_node root = document.child("score-partwise");
    if (!root)
        throw ImportFailure("is no MusicXML score (it has no <score-partwise>)");
    Song song;
    song.title = XmlText::childText(root.child("work"), "work-title");
    if (song.title.empty())
        song.title = XmlText::childText(root, "movement-title");
    const pugi::xml_node identification = root.child("identification");
    song.artist = identification.find_child_by_attribute("creator", "type", "composer").text().get();
    if (song.artist.empty())
        song.artist = identification.find_child_by_attribute("creator", "type", "artist").text().get();
    for (pugi::xml_node part : root.children("part")) {
        song.tracks.emplace_back();
        song.tracks.back().name = partName(root, part.attribute("id").value());
        // The size is 1 only for the first part, which makes it the one that sets the bars. The
        // track is added before the reader takes its reference.
        PartReader(song, song.tracks.back(), song.tracks.size() == 1).read(part);
    }
    if (song.tracks.empty() || song.bars.empty())
        throw ImportFailure("has no parts or no measures");
    return song;
}

}  // namespace

Song read(std::string_view file)
{
    // readScore takes a string it may change, so the caller's view is copied.
    std::string xml(file);
    return readScore(xml);
}

Song readCompressed(std::string_view file, Library& library)
{
    const ZipLibrary::Api zip = ZipLibrary::load(library);
    std::optional<std::string> container = ZipArchive::entry(file, "META-INF/container.xml", zip);
    if (!container)
        throw ImportFailure("is an .mxl file without META-INF/container.xml");
    pugi::xml_document document;
    XmlText::parse(document, *container);
    // Only the first rootfile is read, and a missing element on the way gives an empty path.
    const std::string path =
        document.child("container").child("rootfiles").child("rootfile").attribute("full-path").value();
    if (path.empty())
        throw ImportFailure("is an .mxl file whose container names no score");
    std::optional<std::string> score = ZipArchive::entry(file, path, zip);
    if (!score)
        throw ImportFailure("is an .mxl file without its score " + path);
    return readScore(*score);
}

}  // namespace MusicXml
