#include "music/MusicXmlWriter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "music/MidiFile.h"

namespace MusicXmlWriter {
namespace {

constexpr int divisionsPerQuarter = 4;  // one division a sixteenth
constexpr const char* partId = "P1";
constexpr const char* instrumentId = "P1-I1";
constexpr int steelStringGuitar = MidiFile::program + 1;  // MusicXML counts programs from 1

// The written note values, longest first: each a length in sixteenths, its
// type and its dots. A sound of any other length is written as several of
// them, tied.
struct NoteValue {
    int length;
    const char* type;
    int dots;
};
constexpr std::array<NoteValue, 8> noteValues = {{
    {16, "whole", 0},
    {12, "half", 1},
    {8, "half", 0},
    {6, "quarter", 1},
    {4, "quarter", 0},
    {3, "eighth", 1},
    {2, "eighth", 0},
    {1, "16th", 0},
}};

// Takes the first entry that fits, which is the longest because the table runs downwards: 5 gives
// the quarter of 4, and the 1 left over then gives a 16th.
const NoteValue& longestWithin(int length)
{
    for (const NoteValue& value : noteValues)
        if (value.length <= length)
            return value;
    // Reached only for a length below 1, which addSound never asks for.
    return noteValues.back();
}

// A note name and the semitones added to it: 1 for a sharp, -1 for a flat.
struct Spelling {
    const char* step;
    int alter;
};
// Indexed by semitones above C, as is the flat table; the two differ only at the five altered
// notes.
constexpr std::array<Spelling, 12> sharpSpellings = {{
    {"C", 0}, {"C", 1}, {"D", 0}, {"D", 1}, {"E", 0}, {"F", 0},
    {"F", 1}, {"G", 0}, {"G", 1}, {"A", 0}, {"A", 1}, {"B", 0},
}};
constexpr std::array<Spelling, 12> flatSpellings = {{
    {"C", 0}, {"D", -1}, {"D", 0}, {"E", -1}, {"E", 0}, {"F", 0},
    {"G", -1}, {"G", 0}, {"A", -1}, {"A", 0}, {"B", -1}, {"B", 0},
}};

// The pitches a MusicXML octave (0..9) and a MIDI key (0..127) both hold:
// C0 to G9. A fret high on a string tuned high can go beyond; it is written
// at the nearest of them, as the MIDI file plays it.
constexpr int lowestWritten = 12;
constexpr int highestWritten = 127;

// Call this before spellingOf and octaveOf: it keeps the remainder from being negative and the
// octave within 0 (12 / 12 - 1) to 9 (127 / 12 - 1).
int writable(int pitch)
{
    return std::clamp(pitch, lowestWritten, highestWritten);
}

// The pitch must not be negative, as its remainder is the index: 61 gives 1, so C sharp, or D flat
// when `flats` is set.
Spelling spellingOf(int pitch, bool flats)
{
    return (flats ? flatSpellings : sharpSpellings)[static_cast<std::size_t>(pitch % 12)];
}

// The octave of scientific pitch: middle C (60) is C4. No spelling of ours
// crosses an octave's border, so it depends on the pitch alone.
int octaveOf(int pitch)
{
    return pitch / 12 - 1;
}

// Takes plain text; pugixml escapes markup characters such as & and < when it saves.
void addText(pugi::xml_node parent, const char* name, const char* text)
{
    parent.append_child(name).text().set(text);
}

void addNumber(pugi::xml_node parent, const char* name, int number)
{
    parent.append_child(name).text().set(number);
}

// Returns the new node so that the caller can add a text or more attributes.
pugi::xml_node addTyped(pugi::xml_node parent, const char* name, const char* type)
{
    pugi::xml_node node = parent.append_child(name);
    node.append_attribute("type") = type;
    return node;
}

pugi::xml_node addNumbered(pugi::xml_node parent, const char* name, const char* type, int number)
{
    pugi::xml_node node = addTyped(parent, name, type);
    node.append_attribute("number") = number;
    return node;
}

void writeHeader(pugi::xml_node root, const Score& score)
{
    // An empty title leaves out the whole work element; an empty artist leaves out only the
    // creator, since identification also holds the software name.
    if (!score.title.empty())
        addText(root.append_child("work"), "work-title", xmlText(score.title).c_str());
    pugi::xml_node identification = root.append_child("identification");
    if (!score.artist.empty())
        addTyped(identification, "creator", "composer").text().set(xmlText(score.artist).c_str());
    addText(identification.append_child("encoding"), "software", "Fretly");

    pugi::xml_node part = root.append_child("part-list").append_child("score-part");
    // The part written later carries the same id, which is how a reader joins the two.
    part.append_attribute("id") = partId;
    addText(part, "part-name", "Guitar");
    pugi::xml_node instrument = part.append_child("score-instrument");
    instrument.append_attribute("id") = instrumentId;
    addText(instrument, "instrument-name", "Steel-string Guitar");
    pugi::xml_node midi = part.append_child("midi-instrument");
    // Refers to the score-instrument above, so both must use the same id.
    midi.append_attribute("id") = instrumentId;
    addNumber(midi, "midi-channel", 1);
    addNumber(midi, "midi-program", steelStringGuitar);
}

void addTime(pugi::xml_node attributes, const TimeSignature& signature)
{
    pugi::xml_node time = attributes.append_child("time");
    addNumber(time, "beats", signature.beats);
    addNumber(time, "beat-type", signature.beatType);
}

// The TAB staff: six lines, each tuned as the tab's string, lowest first.
void addTabStaff(pugi::xml_node attributes, const Score& score)
{
    pugi::xml_node clef = attributes.append_child("clef");
    addText(clef, "sign", "TAB");
    addNumber(clef, "line", 5);
    pugi::xml_node details = attributes.append_child("staff-details");
    addNumber(details, "staff-lines", static_cast<int>(score.tuning.open.size()));
    int line = 1;
    for (const int open : score.tuning.open) {
        // The same limits and spelling as for the notes, so that an open string and its tuning
        // agree.
        const int pitch = writable(open);
        pugi::xml_node tuning = details.append_child("staff-tuning");
        tuning.append_attribute("line") = line++;
        const Spelling spelling = spellingOf(pitch, score.tuning.flats);
        addText(tuning, "tuning-step", spelling.step);
        if (spelling.alter != 0)
            addNumber(tuning, "tuning-alter", spelling.alter);
        addNumber(tuning, "tuning-octave", octaveOf(pitch));
    }
    if (score.tuning.capo > 0)
        addNumber(details, "capo", score.tuning.capo);
}

// The tempo is written twice: the metronome mark is what a reader sees, the sound element what a
// player follows.
void addTempo(pugi::xml_node measure, int tempo)
{
    pugi::xml_node direction = measure.append_child("direction");
    direction.append_attribute("placement") = "above";
    pugi::xml_node metronome = direction.append_child("direction-type").append_child("metronome");
    addText(metronome, "beat-unit", "quarter");
    addNumber(metronome, "per-minute", tempo);
    direction.append_child("sound").append_attribute("tempo") = tempo;
}

// Where a written piece of a sound stands: its attack, its end, and the ties
// that join it to the pieces around it.
struct Piece {
    bool attack;   // the sound starts here
    bool ending;   // the sound ends here
    bool tieStop;  // tied from the piece before
    // Tied to the piece after, be it of the same sound or of the next one.
    bool tieStart;
};

// The wavy line of vibrato: one at a time in the one voice, over each run
// of sounds that hold a vibrato note. It starts on the run's first vibrato
// note and stops on the last piece of the run's last sound, at its first
// vibrato note; when the run is that one piece, on the next note written.
// Notation programs keep one wavy line a note, and none that starts and
// stops on one note or at the score's last moment: a run to the score's
// end stops at its final barline.
struct WavyLine {
    static constexpr int number = 1;
    bool open = false;
    bool stopOnTheNextNote = false;
};

// Everything but HammerOn comes out as a pull-off, so callers rule out None first.
const char* legatoName(Legato legato)
{
    return legato == Legato::HammerOn ? "hammer-on" : "pull-off";
}

// `wavyLine`: "start" or "stop" for the vibrato line, else nothing.
void addNotations(pugi::xml_node note, const ScoreNote& tone, const Piece& piece, const char* wavyLine)
{
    pugi::xml_node notations = note.append_child("notations");
    if (piece.tieStop)
        addTyped(notations, "tied", "stop");
    if (piece.tieStart)
        addTyped(notations, "tied", "start");
    // A hammer-on or pull-off is drawn as a slur over its two notes, with
    // its letter.
    if (piece.attack && tone.legatoFrom != Legato::None)
        addNumbered(notations, "slur", "stop", tone.string);
    if (piece.ending && tone.legatoTo != Legato::None)
        addNumbered(notations, "slur", "start", tone.string);
    if (piece.attack && tone.slideFrom)
        addNumbered(notations, "slide", "stop", tone.string);
    if (piece.ending && tone.slideTo)
        addNumbered(notations, "slide", "start", tone.string);
    if (wavyLine)
        addNumbered(notations.append_child("ornaments"), "wavy-line", wavyLine, WavyLine::number);

    pugi::xml_node technical = notations.append_child("technical");
    addNumber(technical, "string", tone.string);
    addNumber(technical, "fret", tone.fret);
    if (piece.attack && tone.legatoFrom != Legato::None)
        addNumbered(technical, legatoName(tone.legatoFrom), "stop", tone.string);
    if (piece.ending && tone.legatoTo != Legato::None)
        addNumbered(technical, legatoName(tone.legatoTo), "start", tone.string)
            .text()
            .set(tone.legatoTo == Legato::HammerOn ? "H" : "P");
    if (piece.attack && tone.bend != 0) {
        addNumber(technical.append_child("bend"), "bend-alter", tone.bend);
        if (tone.release) {
            pugi::xml_node release = technical.append_child("bend");
            addNumber(release, "bend-alter", -tone.bend);
            release.append_child("release");
        }
    }
    if (piece.attack && tone.tapped)
        technical.append_child("tap").text().set("T");
}

// One <note>: a rest when `tone` is null, else a note, the second and later
// of a chord marked <chord/>.
void addNote(pugi::xml_node measure, const ScoreNote* tone, bool inChord, bool flats, const NoteValue& value,
             const Piece& piece, const char* wavyLine)
{
    pugi::xml_node note = measure.append_child("note");
    if (inChord)
        note.append_child("chord");
    if (tone) {
        pugi::xml_node pitch = note.append_child("pitch");
        const int key = writable(tone->pitch);
        const Spelling spelling = spellingOf(key, flats);
        addText(pitch, "step", spelling.step);
        if (spelling.alter != 0)
            addNumber(pitch, "alter", spelling.alter);
        addNumber(pitch, "octave", octaveOf(key));
    } else {
        note.append_child("rest");
    }
    addNumber(note, "duration", value.length);
    if (tone && piece.tieStop)
        addTyped(note, "tie", "stop");
    if (tone && piece.tieStart)
        addTyped(note, "tie", "start");
    addText(note, "voice", "1");
    addText(note, "type", value.type);
    for (int dot = 0; dot < value.dots; ++dot)
        note.append_child("dot");
    if (tone && tone->dead)
        addText(note, "notehead", "x");
    if (tone)
        addNotations(note, *tone, piece, wavyLine);
}

// The words of a measure, each written as a direction just before the
// note it falls on, moved on to its place within that note by an offset.
class WordsWriter {
public:
    WordsWriter(pugi::xml_node measure, const std::vector<ScoreWords>& words) : measure_(measure), words_(words) {}

    // A note of `length` sixteenths comes next.
    void beforeNote(int length)
    {
        for (; next_ < words_.size() && words_[next_].offset < position_ + length; ++next_) {
            pugi::xml_node direction = measure_.append_child("direction");
            direction.append_attribute("placement") = "above";
            addText(direction.append_child("direction-type"), "words", xmlText(words_[next_].text).c_str());
            if (words_[next_].offset > position_)
                addNumber(direction, "offset", words_[next_].offset - position_);
        }
        position_ += length;
    }

private:
    pugi::xml_node measure_;
    const std::vector<ScoreWords>& words_;
    std::size_t next_ = 0;
    int position_ = 0;  // sixteenths from the measure's start
};

bool holdsVibrato(const ScoreSound& sound)
{
    return std::any_of(sound.notes.begin(), sound.notes.end(), [](const ScoreNote& note) { return note.vibrato; });
}

// The note values a sound is written in, longest first.
std::vector<const NoteValue*> piecesOf(int length)
{
    std::vector<const NoteValue*> pieces;
    for (int left = length; left > 0; left -= pieces.back()->length)
        pieces.push_back(&longestWithin(left));
    return pieces;
}

// Writes a sound in its pieces. `nextHoldsVibrato`: whether the sound
// after it does; `last`: it is the score's last.
void addSound(pugi::xml_node measure, const ScoreSound& sound, bool flats, WordsWriter& words, WavyLine& line,
              bool nextHoldsVibrato, bool last)
{
    const std::vector<const NoteValue*> pieces = piecesOf(sound.length);
    const bool endsTheLine = holdsVibrato(sound) && !nextHoldsVibrato && !last;
    const auto firstVibrato =
        std::find_if(sound.notes.begin(), sound.notes.end(), [](const ScoreNote& note) { return note.vibrato; });
    for (std::size_t at = 0; at < pieces.size(); ++at) {
        const NoteValue& value = *pieces[at];
        words.beforeNote(value.length);
        const bool firstPiece = at == 0;
        const bool lastPiece = at + 1 == pieces.size();
        const Piece piece{firstPiece && !sound.tiedFromPrevious, lastPiece && !sound.tiedToNext,
                          !firstPiece || sound.tiedFromPrevious, !lastPiece || sound.tiedToNext};
        if (sound.notes.empty())
            addNote(measure, nullptr, false, flats, value, piece, nullptr);
        for (auto note = sound.notes.begin(); note != sound.notes.end(); ++note) {
            const char* wavyLine = nullptr;
            if (note == sound.notes.begin() && std::exchange(line.stopOnTheNextNote, false))
                wavyLine = "stop";
            if (note == firstVibrato && firstPiece && !line.open) {
                wavyLine = "start";
                line.open = true;
            } else if (note == firstVibrato && lastPiece && endsTheLine && line.open) {
                wavyLine = "stop";
                line.open = false;
            }
            addNote(measure, &*note, note != sound.notes.begin(), flats, value, piece, wavyLine);
        }
    }
    if (endsTheLine && line.open) {
        line.stopOnTheNextNote = true;
        line.open = false;
    }
}

// The sound after `sound` of `measure`, in it or at the start of a later
// measure; nothing after the score's last.
const ScoreSound* nextSound(const Score& score, const ScoreMeasure& measure, const ScoreSound& sound)
{
    if (&sound != &measure.sounds.back())
        return &sound + 1;
    for (const ScoreMeasure* later = &measure + 1; later <= &score.measures.back(); ++later)
        if (!later->sounds.empty())
            return &later->sounds.front();
    return nullptr;
}

// The final barline, which stops a wavy line that lasts to the end.
void addFinalBarline(pugi::xml_node measure, const WavyLine& line)
{
    pugi::xml_node barline = measure.append_child("barline");
    barline.append_attribute("location") = "right";
    addText(barline, "bar-style", "light-heavy");
    if (line.open)
        addNumbered(barline, "wavy-line", "stop", WavyLine::number);
}

// pugixml writes through this into one string.
class StringWriter : public pugi::xml_writer {
public:
    // Keeps a reference, so the string must outlive the writer.
    explicit StringWriter(std::string& out) : out_(out) {}
    // Appends, because pugixml may hand over the file in several chunks.
    void write(const void* data, std::size_t size) override { out_.append(static_cast<const char*>(data), size); }

private:
    std::string& out_;
};

// The length of the UTF-8 sequence at `at` when it is one that XML allows,
// else 0.
std::size_t allowedSequence(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned char lead = byte(at);
    // Of the single bytes below 0x20, only tab, line feed and carriage return pass.
    if (lead < 0x80)
        return lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r' ? 1 : 0;
    std::size_t length = 0;
    std::uint32_t code = 0;
    // C0 and C1 are left out because they could only begin overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (at + length > text.size())
        return 0;
    for (std::size_t index = 1; index < length; ++index) {
        if ((byte(at + index) & 0xC0) != 0x80)
            return 0;
        // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (byte(at + index) & 0x3F);
    }
    // Overlong means the code would have fitted a shorter sequence; two-byte forms were settled by
    // the lead byte.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    // Surrogates, FFFE and FFFF are no XML characters, and F4 can still lead past 10FFFF.
    const bool forbidden = (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF || code > 0x10FFFF;
    return overlong || forbidden ? 0 : length;
}

}  // namespace

std::string xmlText(std::string_view text)
{
    std::string result;
    // Only a first guess: a replaced byte grows to three.
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = allowedSequence(text, at);
        if (length == 0) {
            result += "\xEF\xBF\xBD";
            // Steps over one byte only, so that a good character right after a bad byte is kept.
            // An encoded surrogate of three bytes thus becomes three replacement characters.
            ++at;
        } else {
            result.append(text.substr(at, length));
            at += length;
        }
    }
    return result;
}

std::string write(const Score& score)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    document.append_child(pugi::node_doctype)
        .set_value("score-partwise PUBLIC \"-//Recordare//DTD MusicXML 4.0 Partwise//EN\" "
                   "\"http://www.musicxml.org/dtds/partwise.dtd\"");
    pugi::xml_node root = document.append_child("score-partwise");
    root.append_attribute("version") = "4.0";
    writeHeader(root, score);

    pugi::xml_node part = root.append_child("part");
    part.append_attribute("id") = partId;
    TimeSignature timeShown;
    WavyLine line;
    int number = 1;
    for (const ScoreMeasure& measure : score.measures) {
        pugi::xml_node node = part.append_child("measure");
        node.append_attribute("number") = number;
        if (number == 1 || measure.signature != timeShown) {
            pugi::xml_node attributes = node.append_child("attributes");
            if (number == 1) {
                addNumber(attributes, "divisions", divisionsPerQuarter);
                addNumber(attributes.append_child("key"), "fifths", 0);
            }
            addTime(attributes, measure.signature);
            if (number == 1)
                addTabStaff(attributes, score);
            timeShown = measure.signature;
        }
        if (number == 1)
            addTempo(node, score.tempo);
        WordsWriter words(node, measure.words);
        for (const ScoreSound& sound : measure.sounds) {
            const ScoreSound* next = nextSound(score, measure, sound);
            addSound(node, sound, score.tuning.flats, words, line, next && holdsVibrato(*next), !next);
        }
        if (&measure == &score.measures.back())
            addFinalBarline(node, line);
        ++number;
    }

    std::string out;
    StringWriter writer(out);
    document.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    return out;
}

}  // namespace MusicXmlWriter
