/*
 * Turns the score XML inside a .gp archive into a Song. read() unpacks the XML, readScore() parses
 * it, and a ScoreReader walks it: tracks first, then master bars, tempos and at last the contents
 * of the bars. The XML is a set of flat lists linked by ids, so bars lead to voices, beats and
 * notes through Collection lookups, while beats point to rhythms they may share. The order
 * matters, because notes are checked against their track's tuning, and tempos and bar contents are
 * placed by master bar index. Values that cannot be used mostly end the import with an
 * ImportFailure.
 */
#include "music/GpifReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

#include "music/GuitarProSlides.h"
#include "music/HarmonicPitch.h"
#include "music/ImportFailure.h"
#include "music/XmlText.h"
#include "music/ZipArchive.h"

namespace Gpif {
namespace {

constexpr int wholeNote = 4 * Song::ticksPerQuarter;
constexpr int graceTicks = wholeNote / 32;  // a grace note sounds a 32nd before its beat
constexpr int perSemitone = 50;             // a bend's values: 100 is a whole tone
// The longest tuning readTrack accepts; a track of eleven strings refuses the file.
constexpr std::size_t mostStrings = 10;

// Splits a list of integers at whitespace: "3 -1 12" gives 3, -1 and 12. Blank text gives an empty
// list, which callers use for a missing element. Anything else between the numbers, or a number
// too large for int, throws.
std::vector<int> numbers(const char* text)
{
    std::vector<int> values;
    const char* at = text;
    const char* end = text + std::strlen(text);
    while (at < end) {
        while (at < end && (*at == ' ' || *at == '\n' || *at == '\r' || *at == '\t'))
            ++at;
        if (at == end)
            break;
        int value = 0;
        const auto [next, error] = std::from_chars(at, end, value);
        // The message quotes at most 40 characters, so a long list cannot flood it.
        if (error != std::errc() || next == at)
            throw ImportFailure(std::string("has a list of numbers reading \"") + std::string(text).substr(0, 40) + "\"");
        values.push_back(value);
        at = next;
    }
    return values;
}

// The first integer in a child element. A missing or blank child gives `otherwise`, but text that
// is not a number still throws from numbers().
int number(pugi::xml_node node, const char* name, int otherwise)
{
    const pugi::xml_node child = node.child(name);
    if (!child)
        return otherwise;
    const std::vector<int> values = numbers(child.text().get());
    return values.empty() ? otherwise : values.front();
}

// The <Property name="..."> among a node's <Properties>.
pugi::xml_node property(pugi::xml_node node, const char* name)
{
    return node.child("Properties").find_child_by_attribute("Property", "name", name);
}

// The property being there is enough; its content is not looked at.
bool enabled(pugi::xml_node node, const char* name)
{
    return static_cast<bool>(property(node, name));
}

// "3/4"
void readTime(std::string text, Song::Bar& bar)
{
    const std::size_t slash = text.find('/');
    if (slash != std::string::npos)
        text[slash] = ' ';
    const std::vector<int> parts = numbers(text.c_str());
    // A power of two shares no bit with the number below it: 4 & 3 is 0, while 6 & 5 is 4, so x/6
    // is refused. The size test comes first, as parts[1] exists only when there are two parts.
    const bool powerOfTwo = parts.size() == 2 && parts[1] >= 1 && parts[1] <= 64 && (parts[1] & (parts[1] - 1)) == 0;
    if (slash == std::string::npos || !powerOfTwo || parts[0] < 1 || parts[0] > 255)
        throw ImportFailure("has a time signature of \"" + text + "\"");
    bar.numerator = parts[0];
    bar.denominator = parts[1];
}

// Ignores the case of `text` only, so `part` must be given in lower case. The cast to unsigned
// char is needed because tolower is undefined for negative values.
bool holds(std::string text, const char* part)
{
    for (char& character : text)
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    return text.find(part) != std::string::npos;
}

// The elements of one collection by their ids; each may be taken once,
// since a score never shares them, so that the song grows no larger than
// the file.
class Collection {
public:
    Collection(pugi::xml_node parent, const char* name, const char* what) : what_(what)
    {
        // emplace keeps the first element when an id occurs again. An element without an id is
        // filed under -1.
        for (pugi::xml_node child : parent.children(name))
            nodes_.emplace(child.attribute("id").as_int(-1), Entry{child, false});
    }

    // For elements with a single owner. Both a missing id and a second use throw, so a caller
    // always gets a real node.
    pugi::xml_node take(int id)
    {
        const auto found = nodes_.find(id);
        if (found == nodes_.end())
            throw ImportFailure(std::string("has a reference to a missing ") + what_ + " (" + std::to_string(id) + ")");
        if (found->second.taken)
            throw ImportFailure(std::string("uses a ") + what_ + " twice (" + std::to_string(id) + ")");
        found->second.taken = true;
        return found->second.node;
    }

    // For elements that several owners may share, such as rhythms: it neither checks nor sets the
    // mark. An unknown id gives a null node, which the caller has to test.
    pugi::xml_node find(int id) const
    {
        const auto found = nodes_.find(id);
        return found == nodes_.end() ? pugi::xml_node() : found->second.node;
    }

private:
    struct Entry {
        pugi::xml_node node;
        bool taken;
    };
    std::unordered_map<int, Entry> nodes_;
    // Only the pointer is kept, so it must outlive the collection; the constructor of ScoreReader
    // passes literals.
    const char* what_;
};

// What a track needs while its beats are read but the Song does not keep. The entries run parallel
// to song_.tracks.
struct TrackExtras {
    pugi::xml_node diagrams;  // the track's chord diagrams by id
};

// Reads one score, once: read() moves the song out, and the collections remember which elements
// were used. The nodes are handles into the parsed document, which must stay alive until read()
// returns.
class ScoreReader {
public:
    explicit ScoreReader(pugi::xml_node root)
        : root_(root),
          bars_(root.child("Bars"), "Bar", "bar"),
          voices_(root.child("Voices"), "Voice", "voice"),
          beats_(root.child("Beats"), "Beat", "beat"),
          notes_(root.child("Notes"), "Note", "note"),
          rhythms_(root.child("Rhythms"), "Rhythm", "rhythm")
    {
    }

    Song read();

private:
    void readTrack(pugi::xml_node node);
    void readMasterBar(pugi::xml_node node, int index);
    void readTempos();
    void readBar(Song::Track& track, int trackIndex, int bar, int id);
    void readBeat(Song::Track& track, int trackIndex, Song::Beat& beat, pugi::xml_node node, int& start);
    int durationOf(pugi::xml_node beat, Song::Beat& read);
    std::optional<Song::Note> readNote(const Song::Track& track, pugi::xml_node node);
    void readHarmonic(Song::Note& note, pugi::xml_node node);
    int addText(std::string text);

    pugi::xml_node root_;
    Collection bars_;
    Collection voices_;
    Collection beats_;
    Collection notes_;
    Collection rhythms_;
    Song song_;
    std::vector<TrackExtras> extras_;
    std::vector<std::vector<int>> barIds_;  // per master bar, the bar of each track
};

Song ScoreReader::read()
{
    const pugi::xml_node score = root_.child("Score");
    song_.title = XmlText::childText(score, "Title");
    song_.artist = XmlText::childText(score, "Artist");
    for (pugi::xml_node track : root_.child("Tracks").children("Track"))
        readTrack(track);
    int index = 0;
    for (pugi::xml_node masterBar : root_.child("MasterBars").children("MasterBar"))
        readMasterBar(masterBar, index++);
    if (song_.bars.empty() || song_.tracks.empty())
        throw ImportFailure("has no bars or no tracks");
    // Needs all the master bars in place, since an automation names its bar by index.
    readTempos();
    // Bar by bar, so that each track's beats are appended in the order of the bars, and within a
    // bar voice by voice.
    for (std::size_t bar = 0; bar < song_.bars.size(); ++bar)
        for (std::size_t track = 0; track < song_.tracks.size(); ++track) {
            const std::vector<int>& ids = barIds_[bar];
            // The list may be shorter than the number of tracks, and a negative id stands for no
            // bar; the track then simply gets no beats there.
            if (track < ids.size() && ids[track] >= 0)
                readBar(song_.tracks[track], static_cast<int>(track), static_cast<int>(bar), ids[track]);
        }
    // A member is not moved by a plain return, so without std::move the whole song would be
    // copied.
    return std::move(song_);
}

void ScoreReader::readTrack(pugi::xml_node node)
{
    Song::Track track;
    track.name = XmlText::childText(node, "Name");
    // Guitar Pro 7 keeps a track's strings on its staff, 6 on the track.
    pugi::xml_node holder = node.child("Staves").child("Staff");
    // Looking for a child of a null node gives another null node, so the chain above is harmless
    // when there are no staves.
    if (!holder)
        holder = node;
    const pugi::xml_node tuning = property(holder, "Tuning");
    std::vector<int> lowToHigh = numbers(tuning.child("Pitches").text().get());
    if (lowToHigh.size() > mostStrings)
        throw ImportFailure("has a track of " + std::to_string(lowToHigh.size()) + " strings");
    // The file lists pitches from the lowest string, the song from the highest: 40 45 50 55 59 64
    // becomes 64 59 55 50 45 40. readNote turns string numbers round in the same way, so the two
    // must change together.
    for (auto pitch = lowToHigh.rbegin(); pitch != lowToHigh.rend(); ++pitch) {
        if (*pitch < 0 || *pitch > 127)
            throw ImportFailure("has a string tuned to " + std::to_string(*pitch));
        track.tuning.push_back(*pitch);
    }
    track.flats = enabled(holder, "TuningFlat");
    track.capo = number(property(holder, "CapoFret"), "Fret", 0);
    if (track.capo < 0 || track.capo > 24)
        throw ImportFailure("has a capo at fret " + std::to_string(track.capo));
    const std::string kind = XmlText::childText(node.child("InstrumentSet"), "Type");
    // A track without a tuning counts as percussion whatever its instrument type says.
    track.percussion = !tuning || holds(kind, "drum") || holds(kind, "percussion");
    song_.tracks.push_back(std::move(track));
    // Pushed even when the track has no diagrams, as a null node, so that the index of a track
    // fits both lists.
    extras_.push_back({property(holder, "DiagramCollection").child("Items")});
}

// Appends one bar to song_.bars and its ids to barIds_, which must stay the same length. Each bar
// builds on the one before it, so the calls have to follow the order of the score.
void ScoreReader::readMasterBar(pugi::xml_node node, int index)
{
    Song::Bar bar;
    // A master bar without a time signature keeps the previous one. It starts where the previous
    // bar ends, so this must run before the new bar is pushed.
    if (index > 0) {
        bar.numerator = song_.bars.back().numerator;
        bar.denominator = song_.bars.back().denominator;
        bar.start = Song::later(song_.bars.back().start, song_.bars.back().length());
    }
    if (const pugi::xml_node time = node.child("Time"))
        readTime(time.text().get(), bar);
    if (const pugi::xml_node repeat = node.child("Repeat")) {
        bar.repeatStart = repeat.attribute("start").as_bool();
        // A closing repeat means at least two passes: a missing count gives 2, and a smaller one
        // is raised to 2.
        if (repeat.attribute("end").as_bool())
            bar.repeatTimes = std::max(2, repeat.attribute("count").as_int(2));
    }
    // One bit for each ending, the first in bit 0: "1 3" gives binary 101, which is 5. Numbers
    // outside 1 to 32 have no bit and are passed over.
    for (const int ending : numbers(node.child("AlternateEndings").text().get()))
        if (ending >= 1 && ending <= 32)
            bar.endings |= 1u << (ending - 1);
    const pugi::xml_node section = node.child("Section");
    bar.marker = XmlText::childText(section, "Text");
    // The section's letter serves as the marker only when it has no text.
    if (bar.marker.empty())
        bar.marker = XmlText::childText(section, "Letter");
    song_.bars.push_back(std::move(bar));
    barIds_.push_back(numbers(node.child("Bars").text().get()));
}

// Tempo automations: "120 2" is 120 beats a minute of a quarter note (1 an
// eighth, 3 a dotted quarter, 4 a half, 5 a dotted half).
void ScoreReader::readTempos()
{
    bool songTempoRead = false;
    for (pugi::xml_node automation : root_.child("MasterTrack").child("Automations").children("Automation")) {
        if (std::strcmp(automation.child("Type").text().get(), "Tempo") != 0)
            continue;
        const std::vector<int> value = numbers(automation.child("Value").text().get());
        const int bar = number(automation, "Bar", 0);
        // An automation without a value, or for a bar the score does not have, is skipped and does
        // not fail the import.
        if (value.empty() || bar < 0 || static_cast<std::size_t>(bar) >= song_.bars.size())
            continue;
        // The length of each unit in eighths, indexed by the unit's number. Halving the product
        // gives quarters a minute: "80 3" is 80 * 3 / 2 = 120, and "90 1" is 90 * 1 / 2 = 45. A
        // missing or unknown unit counts as a quarter.
        constexpr int eighthsOfUnit[] = {0, 1, 2, 3, 4, 6};
        const int unit = value.size() > 1 && value[1] >= 1 && value[1] <= 5 ? value[1] : 2;
        const int tempo = value[0] * eighthsOfUnit[unit] / 2;
        if (tempo < 1 || tempo > 1000)
            throw ImportFailure("has a tempo of " + std::to_string(tempo));
        // The first tempo of a bar wins and later ones in it are dropped. The first bar's goes to
        // the song itself; in the other bars a tempo of 0 means none has been set.
        if (bar == 0 && !songTempoRead) {
            song_.tempo = tempo;
            songTempoRead = true;
        } else if (bar > 0 && song_.bars[static_cast<std::size_t>(bar)].tempo == 0) {
            song_.bars[static_cast<std::size_t>(bar)].tempo = tempo;
        }
    }
}

// Adds a track's beats for one bar. Voices beyond the fourth are left out. A negative id is an
// empty voice that still takes up its place, so with "-1 7" the beats of voice 7 are stored as
// voice 1.
void ScoreReader::readBar(Song::Track& track, int trackIndex, int bar, int id)
{
    const std::vector<int> voices = numbers(bars_.take(id).child("Voices").text().get());
    for (std::size_t voice = 0; voice < voices.size() && voice < 4; ++voice) {
        if (voices[voice] < 0)
            continue;
        // Each voice counts its time from the start of the bar again.
        int start = 0;
        for (const int beatId : numbers(voices_.take(voices[voice]).child("Beats").text().get())) {
            Song::Beat beat;
            beat.bar = bar;
            beat.voice = static_cast<std::uint8_t>(voice);
            readBeat(track, trackIndex, beat, beats_.take(beatId), start);
        }
    }
}

// Fills in one beat and appends it and its notes to the track. `start` is the running time within
// the voice: it comes in as this beat's time and leaves as the next one's.
void ScoreReader::readBeat(Song::Track& track, int trackIndex, Song::Beat& beat, pugi::xml_node node, int& start)
{
    beat.duration = durationOf(node, beat);
    beat.grace = static_cast<bool>(node.child("GraceNotes"));
    // A grace beat takes its time from before the beat it leads to and does not advance `start`.
    // Ahead of the first beat of a bar its start is therefore negative, -graceTicks. The written
    // duration is replaced, but durationOf has still checked the rhythm and stored its dots and
    // tuplet.
    if (beat.grace) {
        beat.duration = graceTicks;
        beat.start = start - graceTicks;
    } else {
        beat.start = start;
        start = Song::later(start, beat.duration);
    }
    if (const pugi::xml_node chord = node.child("Chord")) {
        const pugi::xml_node diagrams = extras_[static_cast<std::size_t>(trackIndex)].diagrams;
        // The beat's text is compared with the item's id as a string. Without a matching diagram
        // the beat gets no chord name.
        const pugi::xml_node item = diagrams.find_child_by_attribute("Item", "id", chord.text().get());
        if (item)
            beat.chord = addText(item.attribute("name").value());
    }
    if (const pugi::xml_node text = node.child("FreeText"))
        beat.text = addText(text.text().get());
    // A beat owns the notes from firstNote on, noteCount of them. Its notes must therefore be
    // appended together, before any other beat's.
    beat.firstNote = static_cast<std::uint32_t>(track.notes.size());
    const bool tappedBeat = enabled(node, "Tapped");
    for (const int noteId : numbers(node.child("Notes").text().get())) {
        std::optional<Song::Note> note = readNote(track, notes_.take(noteId));
        if (!note)
            continue;  // a drum's note, which has no string
        note->tapped = note->tapped || tappedBeat;
        // Tested before counting up, so that noteCount never passes the 16-bit limit and wraps to
        // 0.
        if (beat.noteCount == UINT16_MAX)
            throw ImportFailure("has a beat of too many notes");
        track.notes.push_back(*note);
        ++beat.noteCount;
    }
    track.beats.push_back(beat);
}

// The length in ticks of the rhythm a beat refers to. Dots and tuplet are also stored in `read`,
// while the returned length already includes them.
int ScoreReader::durationOf(pugi::xml_node beat, Song::Beat& read)
{
    const pugi::xml_node rhythm = rhythms_.find(beat.child("Rhythm").attribute("ref").as_int(-1));
    if (!rhythm)
        throw ImportFailure("has a beat without its rhythm");
    static constexpr struct {
        const char* name;
        int ticks;
    } values[] = {{"Whole", wholeNote},      {"Half", wholeNote / 2},   {"Quarter", wholeNote / 4},
                  {"Eighth", wholeNote / 8}, {"16th", wholeNote / 16},  {"32nd", wholeNote / 32},
                  {"64th", wholeNote / 64},  {"128th", wholeNote / 128}, {"256th", wholeNote / 256}};
    const std::string name = XmlText::childText(rhythm, "NoteValue");
    int ticks = 0;
    for (const auto& value : values)
        if (name == value.name)
            ticks = value.ticks;
    // No name in the table matched, as every entry is longer than 0 ticks.
    if (ticks == 0)
        throw ImportFailure("has a note value of \"" + name + "\"");
    const int dots = rhythm.child("AugmentationDot").attribute("count").as_int(0);
    if (dots < 0 || dots > 2)
        throw ImportFailure("has a note of " + std::to_string(dots) + " dots");
    read.dots = static_cast<std::uint8_t>(dots);
    const int plain = ticks;
    // Both additions are taken from the undotted value: one dot makes 1 1/2 times the note, two
    // dots 1 3/4 times. A note of 480 ticks becomes 720 or 840.
    ticks += (dots >= 1 ? plain / 2 : 0) + (dots == 2 ? plain / 4 : 0);
    for (const char* kind : {"PrimaryTuplet", "SecondaryTuplet"}) {
        const pugi::xml_node tuplet = rhythm.child(kind);
        if (!tuplet)
            continue;
        const int enters = tuplet.attribute("num").as_int(1);
        const int times = tuplet.attribute("den").as_int(1);
        if (enters < 1 || enters > 255 || times < 1 || times > 255)
            throw ImportFailure("has a tuplet of " + std::to_string(enters) + " in " + std::to_string(times));
        // Only one tuplet fits in the beat, so a nested second one does not replace the first
        // here. It still shortens the ticks below.
        if (read.tupletEnters == 1) {
            read.tupletEnters = static_cast<std::uint8_t>(enters);
            read.tupletTimes = static_cast<std::uint8_t>(times);
        }
        // Multiplied before dividing, to round only once: 480 ticks in a triplet, 3 in 2, are 480
        // * 2 / 3 = 320. Both tuplets apply one after the other.
        ticks = ticks * times / enters;
    }
    return ticks;
}

// One note with its playing marks, or nothing when the file gives it no string. The caller has
// already taken the node, so a note left out here still counts as used.
std::optional<Song::Note> ScoreReader::readNote(const Song::Track& track, pugi::xml_node node)
{
    Song::Note note;
    const pugi::xml_node string = property(node, "String");
    if (!string)
        return std::nullopt;
    const int index = number(string, "String", -1);  // 0 the lowest string
    // Also catches a String property without a number, which reads as -1.
    if (index < 0 || index >= track.strings())
        throw ImportFailure("has a note on string " + std::to_string(index + 1) + " of a track of " +
                            std::to_string(track.strings()));
    // From 0 at the lowest string to 1 at the highest: with six strings, index 0 becomes 6 and
    // index 5 becomes 1.
    note.string = static_cast<std::uint8_t>(track.strings() - index);
    const int fret = number(property(node, "Fret"), "Fret", 0);
    if (fret < 0 || fret > 99)
        throw ImportFailure("has a note at fret " + std::to_string(fret));
    note.fret = static_cast<std::uint8_t>(fret);
    note.tied = node.child("Tie").attribute("destination").as_bool();
    note.dead = enabled(node, "Muted");
    note.palmMute = enabled(node, "PalmMuted");
    if (enabled(node, "HopoOrigin"))
        note.legato = Song::Legato::ByFrets;
    note.tapped = enabled(node, "Tapped");
    note.letRing = static_cast<bool>(node.child("LetRing"));
    note.vibrato = static_cast<bool>(node.child("Vibrato"));
    setSlides(note, number(property(node, "Slide"), "Flags", 0));
    if (enabled(node, "Bended")) {
        // The bend is as high as the highest of its three points, and released when it ends below
        // that. Points of 0, 100 and 0 give a released bend of 2 semitones. A missing point counts
        // as 0, and a bend that never rises above 0 is not stored.
        double highest = 0;
        for (const char* point : {"BendOriginValue", "BendMiddleValue", "BendDestinationValue"})
            highest = std::max(highest, property(node, point).child("Float").text().as_double(0));
        const double last = property(node, "BendDestinationValue").child("Float").text().as_double(0);
        if (highest > 0) {
            // Adding 0.5 rounds to the nearest semitone. The clamp raises a slight bend to 1, so a
            // value of 10 is not lost, and holds the top at 24.
            note.bend = static_cast<std::int8_t>(std::clamp(static_cast<int>(highest / perSemitone + 0.5), 1, 24));
            note.bendReleased = last < highest;
        }
    }
    // Comes after the fret has been set, because the harmonic's shift depends on it.
    readHarmonic(note, node);
    return note;
}

// A harmonic's kind and where it is touched: a natural one over that fret
// of the open string, an artificial or tapped one that many frets above the
// fretted note.
void ScoreReader::readHarmonic(Song::Note& note, pugi::xml_node node)
{
    const std::string kind = property(node, "HarmonicType").child("HType").text().get();
    if (kind.empty())
        return;
    // Without a touched fret, the twelfth is assumed.
    const double touched = property(node, "HarmonicFret").child("HFret").text().as_double(12);
    if (kind == "Natural") {
        note.harmonic = Song::Harmonic::Natural;
        // The shift counts from the fretted note, but a natural harmonic is reckoned from the open
        // string, so the fret is taken off. The artificial and tapped ones below already count
        // from the fretted note.
        note.harmonicShift = HarmonicPitch::stored(HarmonicPitch::overFret(touched) - note.fret);
    } else if (kind == "Artificial" || kind == "Tap") {
        note.harmonic = kind == "Tap" ? Song::Harmonic::Tapped : Song::Harmonic::Artificial;
        note.harmonicShift = HarmonicPitch::stored(HarmonicPitch::overFret(touched));
    } else {
        // Every kind not named above ends up here, and all but "Pinch" are read as semi-harmonics.
        // The touched fret plays no part; the usual one for the kind and fret is used.
        note.harmonic = kind == "Pinch" ? Song::Harmonic::Pinch : Song::Harmonic::Semi;
        note.harmonicShift = HarmonicPitch::stored(HarmonicPitch::usual(note.harmonic, note.fret));
    }
}

// Gives back the text's index in song_.texts, which beats keep in place of the text. Equal texts
// are not merged.
int ScoreReader::addText(std::string text)
{
    song_.texts.push_back(std::move(text));
    return static_cast<int>(song_.texts.size() - 1);
}

}  // namespace

// The document is local, so everything the song needs has to be copied out of it before this
// returns.
Song readScore(std::string& xml)
{
    pugi::xml_document document;
    XmlText::parse(document, xml);
    const pugi::xml_node root = document.child("GPIF");
    if (!root)
        throw ImportFailure("is no Guitar Pro score (its score.gpif has no <GPIF>)");
    return ScoreReader(root).read();
}

// Entry point for a whole .gp file held in memory, of which only the score entry is unpacked. An
// archive without that entry is refused.
Song read(std::string_view file, Library& library)
{
    std::optional<std::string> score = ZipArchive::entry(file, "Content/score.gpif", ZipLibrary::load(library));
    if (!score)
        throw ImportFailure("is a .gp file without Content/score.gpif");
    return readScore(*score);
}

}  // namespace Gpif
