// The bars of a Guitar Pro file: for every bar, every track's voices, each
// a count of beats; a beat with its duration, chord, text and effects, and
// a note on each string it strikes.
#include <algorithm>
#include <string>
#include <vector>

#include "music/GuitarProSlides.h"
#include "music/GuitarProStream.h"
#include "music/HarmonicPitch.h"
#include "music/ImportFailure.h"

namespace GuitarProBeats {
namespace {

constexpr int wholeNote = 4 * Song::ticksPerQuarter;
constexpr int shortestValue = 6;  // a 256th note
constexpr int graceTicks = wholeNote / 32;
constexpr int perSemitone = 50;  // of a bend's pitches
// The least a beat takes in the file: its flags, its duration and which
// strings it strikes.
constexpr std::size_t smallestBeat = 3;

// A tuplet of n notes goes into the time of this many.
int tupletTimes(int enters)
{
    switch (enters) {
    case 1: return 1;
    case 3: return 2;
    case 5: case 6: case 7: return 4;
    case 9: case 10: case 11: case 12: case 13: return 8;
    default: throw ImportFailure("has a tuplet of " + std::to_string(enters));
    }
}

// What was read of a beat before its notes go into the track.
struct BeatRead {
    Song::Beat beat;
    std::vector<Song::Note> notes;
    std::vector<Song::Beat> graces;  // each with one note, in `graceNotes`
    std::vector<Song::Note> graceNotes;
    bool tapped = false;
    bool vibrato = false;
    Song::Harmonic harmonic = Song::Harmonic::None;
};

// Reads one voice of one track in one bar after another, knowing the fret
// each string last sounded in each voice, for the tied notes.
class BarReader {
public:
    explicit BarReader(GuitarProStream& stream) : stream_(stream), bytes_(stream.bytes) {}

    void readVoice(Song::Track& track, int bar, int voice);

private:
    void readBeat(Song::Track& track, BeatRead& read, int& start);
    int readDuration(BeatRead& read, std::uint8_t flags);
    std::string readChordName();
    void readBeatEffects(BeatRead& read);
    void readMixTable(int bar);
    void readNote(BeatRead& read, Song::Note& note, int voice);
    void readNoteEffects(BeatRead& read, Song::Note& note);
    void readGrace(BeatRead& read, const Song::Note& note);
    void readBend(Song::Note& note);
    void readSlide(Song::Note& note);
    void readHarmonic(Song::Note& note);
    int frettedPitch(const Song::Note& note) const;
    int addText(std::string text);

    GuitarProStream& stream_;
    ByteReader& bytes_;
    const Song::Track* track_ = nullptr;
    std::array<std::array<std::uint8_t, 8>, 2> lastFret_{};  // [voice][string]
};

void BarReader::readVoice(Song::Track& track, int bar, int voice)
{
    track_ = &track;
    const int beats = bytes_.count(smallestBeat, "beats");
    int start = 0;
    BeatRead read;
    for (int index = 0; index < beats; ++index) {
        read = BeatRead{};
        read.beat.bar = bar;
        read.beat.voice = static_cast<std::uint8_t>(voice);
        readBeat(track, read, start);
    }
}

void BarReader::readBeat(Song::Track& track, BeatRead& read, int& start)
{
    Song::Beat& beat = read.beat;
    const std::uint8_t flags = bytes_.byte();
    if (flags & 0x40)
        bytes_.skip(1);  // an empty beat or a rest: either way no notes
    beat.duration = readDuration(read, flags);
    if (flags & 0x02)
        beat.chord = addText(readChordName());
    if (flags & 0x04)
        beat.text = addText(bytes_.intByteSizeString());
    if (flags & 0x08)
        readBeatEffects(read);
    if (flags & 0x10)
        readMixTable(beat.bar);
    const std::uint8_t strings = bytes_.byte();
    for (int string = 1; string <= 7; ++string) {
        if (!(strings & 1 << (7 - string)))
            continue;
        if (string > track.strings())
            throw ImportFailure("has a note on string " + std::to_string(string) + " of a track of " +
                                std::to_string(track.strings()));
        Song::Note note;
        note.string = static_cast<std::uint8_t>(string);
        note.tapped = read.tapped;
        note.vibrato = read.vibrato;
        note.harmonic = read.harmonic;
        readNote(read, note, beat.voice);
        read.notes.push_back(note);
    }
    if (stream_.version >= 5) {
        const std::uint16_t more = static_cast<std::uint16_t>(bytes_.shortInt());
        if (more & 0x0800)
            bytes_.skip(1);
    }

    beat.start = start;
    start = Song::later(start, beat.duration);
    for (std::size_t index = 0; index < read.graces.size(); ++index) {
        Song::Beat grace = read.graces[index];
        grace.bar = beat.bar;
        grace.voice = beat.voice;
        grace.start = beat.start - grace.duration;
        grace.firstNote = static_cast<std::uint32_t>(track.notes.size());
        grace.noteCount = 1;
        track.notes.push_back(read.graceNotes[index]);
        track.beats.push_back(grace);
    }
    beat.firstNote = static_cast<std::uint32_t>(track.notes.size());
    beat.noteCount = static_cast<std::uint16_t>(read.notes.size());
    track.notes.insert(track.notes.end(), read.notes.begin(), read.notes.end());
    track.beats.push_back(beat);
}

int BarReader::readDuration(BeatRead& read, std::uint8_t flags)
{
    const int value = bytes_.signedByte();  // -2 a whole note, 0 a quarter, 2 a sixteenth
    if (value < -2 || value > shortestValue)
        throw ImportFailure("has a note value of " + std::to_string(value));
    int ticks = wholeNote >> (value + 2);
    if (flags & 0x01) {
        read.beat.dots = 1;
        ticks += ticks / 2;
    }
    if (flags & 0x20) {
        const int enters = bytes_.integer();
        const int times = tupletTimes(enters);
        read.beat.tupletEnters = static_cast<std::uint8_t>(enters);
        read.beat.tupletTimes = static_cast<std::uint8_t>(times);
        ticks = ticks * times / enters;
    }
    return ticks;
}

// A chord diagram, of which the name is kept. Versions 3 and 4 have two
// layouts, told apart by their first byte; version 5 the newer alone.
std::string BarReader::readChordName()
{
    const bool newer = bytes_.boolean();
    if (!newer) {
        std::string name = bytes_.intByteSizeString();
        if (bytes_.integer() != 0)  // the first fret shown; the frets follow when there is one
            bytes_.skip(6 * 4);
        return name;
    }
    // Before the name: sharps or flats, root, kind, extension, bass,
    // tonality, added note; after it the intervals' alterations, the frets,
    // the barres, the omitted intervals and, from version 4 on, fingering.
    if (stream_.version == 3) {
        bytes_.skip(25);
        std::string name = bytes_.byteSizeString(22);
        bytes_.skip(3 * 4 + 4 + 6 * 4 + 7 * 4 + 7 + 1);
        return name;
    }
    bytes_.skip(16);
    std::string name = bytes_.byteSizeString(21);
    bytes_.skip(4 + 4 + 7 * 4 + 1 + 15 + 7 + 1 + 7 + 1);
    return name;
}

void BarReader::readBeatEffects(BeatRead& read)
{
    const std::uint8_t flags = bytes_.byte();
    const std::uint8_t more = stream_.version >= 4 ? bytes_.byte() : 0;
    if (stream_.version == 3) {
        read.vibrato = (flags & 0x03) != 0;
        if (flags & 0x04)
            read.harmonic = Song::Harmonic::Natural;
        if (flags & 0x08)
            read.harmonic = Song::Harmonic::Artificial;
    }
    if (flags & 0x20) {
        const std::uint8_t kind = bytes_.byte();  // tremolo bar, tapping, slapping, popping
        read.tapped = kind == 1;
        if (stream_.version == 3)
            bytes_.integer();
    }
    if (more & 0x04) {
        Song::Note ignored;
        readBend(ignored);  // the tremolo bar
    }
    if (flags & 0x40)
        bytes_.skip(2);  // strokes down and up
    if (more & 0x02)
        bytes_.skip(1);  // pick stroke
}

// A change of the instruments' settings; a new tempo is kept for the bar.
void BarReader::readMixTable(int bar)
{
    bytes_.skip(1);  // instrument
    if (stream_.version >= 5)
        bytes_.skip(16);  // its sound
    int changes = 0;
    for (int setting = 0; setting < 6; ++setting)  // volume, balance, chorus, reverb, phaser, tremolo
        if (bytes_.signedByte() >= 0)
            ++changes;
    if (stream_.version >= 5)
        bytes_.intByteSizeString();  // the tempo's name
    const int tempo = bytes_.integer();
    bytes_.skip(static_cast<std::size_t>(changes));  // how long each change takes
    if (tempo >= 0) {
        bytes_.skip(1);
        if (stream_.atLeast(5, 10))
            bytes_.skip(1);  // tempo hidden
        Song::Bar& header = stream_.song.bars[static_cast<std::size_t>(bar)];
        if (tempo > 0 && header.tempo == 0)
            header.tempo = tempo;
    }
    if (stream_.version >= 4)
        bytes_.skip(1);  // which changes apply to every track
    if (stream_.version >= 5)
        bytes_.skip(1);  // wah
    if (stream_.atLeast(5, 10)) {
        bytes_.intByteSizeString();
        bytes_.intByteSizeString();
    }
}

void BarReader::readNote(BeatRead& read, Song::Note& note, int voice)
{
    const std::uint8_t flags = bytes_.byte();
    int kind = 1;
    if (flags & 0x20)
        kind = bytes_.byte();  // 1 normal, 2 tied, 3 dead
    if (stream_.version < 5 && (flags & 0x01))
        bytes_.skip(2);  // a duration of its own
    if (flags & 0x10)
        bytes_.skip(1);  // dynamic
    std::uint8_t& last = lastFret_[static_cast<std::size_t>(voice) & 1][note.string];
    int fret = last;
    if (flags & 0x20) {
        const int stored = bytes_.signedByte();
        if (kind != 2 && (stored < 0 || stored > 99))
            throw ImportFailure("has a note at fret " + std::to_string(stored));
        if (kind != 2)
            fret = stored;
    }
    if (flags & 0x80)
        bytes_.skip(2);  // fingering
    if (stream_.version >= 5) {
        if (flags & 0x01)
            bytes_.skip(8);  // how much of its time it sounds
        bytes_.skip(1);
    }
    note.fret = static_cast<std::uint8_t>(fret);
    note.tied = kind == 2;
    note.dead = kind == 3;
    last = note.fret;
    if (flags & 0x08)
        readNoteEffects(read, note);
    if (note.harmonic != Song::Harmonic::None && note.harmonicShift == 0)
        note.harmonicShift = HarmonicPitch::stored(HarmonicPitch::usual(note.harmonic, note.fret));
}

void BarReader::readNoteEffects(BeatRead& read, Song::Note& note)
{
    const std::uint8_t flags = bytes_.byte();
    const std::uint8_t more = stream_.version >= 4 ? bytes_.byte() : 0;
    if (flags & 0x02)
        note.legato = Song::Legato::ByFrets;
    note.letRing = (flags & 0x08) != 0;
    if (stream_.version == 3 && (flags & 0x04))
        note.slideOut = Song::SlideOut::Shift;
    if (flags & 0x01)
        readBend(note);
    if (flags & 0x10)
        readGrace(read, note);
    note.palmMute = (more & 0x02) != 0;
    note.vibrato = note.vibrato || (more & 0x40) != 0;
    if (more & 0x04)
        bytes_.skip(1);  // tremolo picking
    if (more & 0x08)
        readSlide(note);
    if (more & 0x10)
        readHarmonic(note);
    if (more & 0x20)
        bytes_.skip(2);  // trill
}

// A grace note before the note: a beat of its own that takes no time of
// the voice and sounds a 32nd note before the beat, whatever its written
// value.
void BarReader::readGrace(BeatRead& read, const Song::Note& note)
{
    const int fret = bytes_.signedByte();
    bytes_.skip(3);  // dynamic, transition, written value
    const std::uint8_t flags = stream_.version >= 5 ? bytes_.byte() : 0;
    if (fret < 0 || fret > 99)
        throw ImportFailure("has a grace note at fret " + std::to_string(fret));
    Song::Beat grace;
    grace.grace = true;
    grace.duration = graceTicks;
    read.graces.push_back(grace);
    Song::Note graceNote;
    graceNote.string = note.string;
    graceNote.fret = static_cast<std::uint8_t>(fret);
    graceNote.dead = (flags & 0x01) != 0;
    read.graceNotes.push_back(graceNote);
}

// A bend as points of pitch over the note's time: its highest point is
// the target, and a last point below it a release. Pitches are in 50ths of
// a semitone (a whole tone is 100).
void BarReader::readBend(Song::Note& note)
{
    bytes_.skip(1);  // kind
    bytes_.integer();  // height
    const int points = bytes_.count(9, "bend points");
    int highest = 0;
    int last = 0;
    for (int point = 0; point < points; ++point) {
        bytes_.integer();  // position
        last = std::clamp(bytes_.integer(), -perSemitone * 24, perSemitone * 24);
        bytes_.skip(1);  // vibrato
        highest = std::max(highest, last);
    }
    if (highest > 0) {
        note.bend = static_cast<std::int8_t>(std::clamp((highest + perSemitone / 2) / perSemitone, 1, 24));
        note.bendReleased = last < highest;
    }
}

void BarReader::readSlide(Song::Note& note)
{
    if (stream_.version == 4) {
        switch (bytes_.signedByte()) {
        case -2: note.slideIn = Song::SlideIn::FromAbove; break;
        case -1: note.slideIn = Song::SlideIn::FromBelow; break;
        case 1: note.slideOut = Song::SlideOut::Shift; break;
        case 2: note.slideOut = Song::SlideOut::Legato; break;
        case 3: note.slideOut = Song::SlideOut::Down; break;
        case 4: note.slideOut = Song::SlideOut::Up; break;
        default: break;
        }
        return;
    }
    setSlides(note, bytes_.byte());
}

// The kind of harmonic, and where the file says so, what it sounds: a
// version 5 file names an artificial harmonic's note and the fret a tapped
// one is touched at, counted from the fretted note.
void BarReader::readHarmonic(Song::Note& note)
{
    const int kind = bytes_.signedByte();
    if (stream_.version == 4) {
        switch (kind) {
        case 1: note.harmonic = Song::Harmonic::Natural; break;
        case 3: note.harmonic = Song::Harmonic::Tapped; break;
        case 4: note.harmonic = Song::Harmonic::Pinch; break;
        case 5: note.harmonic = Song::Harmonic::Semi; break;
        case 15: case 17: case 22:  // touched 5, 7 or 12 frets above the fretted note
            note.harmonic = Song::Harmonic::Artificial;
            note.harmonicShift = HarmonicPitch::stored(HarmonicPitch::overFret(kind - 10));
            break;
        default: break;
        }
        return;
    }
    switch (kind) {
    case 1: note.harmonic = Song::Harmonic::Natural; break;
    case 2: {
        note.harmonic = Song::Harmonic::Artificial;
        const int pitchClass = bytes_.byte();
        const int accidental = bytes_.signedByte();
        const int octave = bytes_.byte();
        if (pitchClass > 11 || accidental < -1 || accidental > 1 || octave > 3)
            throw ImportFailure("has an artificial harmonic of note " + std::to_string(pitchClass) + ", octave " +
                                std::to_string(octave));
        note.harmonicShift =
            HarmonicPitch::stored(HarmonicPitch::artificial(frettedPitch(note), pitchClass + accidental, octave));
        break;
    }
    case 3:
        note.harmonic = Song::Harmonic::Tapped;
        note.harmonicShift = HarmonicPitch::stored(HarmonicPitch::overFret(bytes_.byte()));
        break;
    case 4: note.harmonic = Song::Harmonic::Pinch; break;
    case 5: note.harmonic = Song::Harmonic::Semi; break;
    default: break;
    }
}

int BarReader::frettedPitch(const Song::Note& note) const
{
    return track_->tuning[note.string - 1u] + track_->capo + note.fret;
}

int BarReader::addText(std::string text)
{
    std::vector<std::string>& texts = stream_.song.texts;
    texts.push_back(std::move(text));
    return static_cast<int>(texts.size() - 1);
}

}  // namespace

void readBars(GuitarProStream& stream)
{
    BarReader reader(stream);
    const int voices = stream.version >= 5 ? 2 : 1;
    for (std::size_t bar = 0; bar < stream.song.bars.size(); ++bar)
        for (Song::Track& track : stream.song.tracks) {
            for (int voice = 0; voice < voices; ++voice)
                reader.readVoice(track, static_cast<int>(bar), voice);
            // A line break, which the last bar of a file may leave out.
            if (stream.version >= 5 && stream.bytes.left() > 0)
                stream.bytes.skip(1);
        }
}

}  // namespace GuitarProBeats
