/*
 * Writes a Song as the bytes of a Guitar Pro 5 file, for tests that read one. Everything is
 * appended to a single Bytes in file order and nothing is patched later, so the order of the calls
 * is the format: head, counts, bars, tracks, then the beats bar by bar, each track with two
 * voices. Lies replace the version text or a count while the real content is still written, which
 * makes files that claim more or less than they hold.
 */
#include "support/GuitarProWriter.h"

#include <algorithm>
#include <cstdint>

namespace GuitarProWriter {
namespace {

class Bytes {
public:
    // Keeps the low eight bits, so a negative value goes out in two's complement: -1 as FF, -2 as
    // FE.
    void byte(int value) { out_ += static_cast<char>(static_cast<std::uint8_t>(value)); }
    void shortInt(int value)
    {
        byte(value & 0xFF);
        byte(value >> 8 & 0xFF);
    }
    void integer(std::int32_t value)
    {
        // Low byte first: 100 goes out as 64 00 00 00. The shifts work on the unsigned bits, so a
        // negative value such as -1 gives four FF bytes.
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            byte(static_cast<int>(bits >> shift & 0xFF));
    }
    void zeros(std::size_t count) { out_.append(count, '\0'); }
    // Takes field + 1 bytes whatever the text: "Bass" in a field of 40 is the byte 4, four letters
    // and 36 zeros. Longer text is cut to the field, since the zeros' count would wrap below zero
    // otherwise.
    void byteSizeString(const std::string& text, std::size_t field)
    {
        const std::string kept = text.substr(0, field);
        byte(static_cast<int>(kept.size()));
        out_ += kept;
        zeros(field - kept.size());
    }
    void intByteSizeString(const std::string& text)
    {
        // One byte holds the length, hence the cut at 255. The integer in front counts that byte
        // too: "Moderate" is written as 9, 8 and its letters, an empty text as 1 and 0.
        const std::string kept = text.substr(0, 255);
        integer(static_cast<std::int32_t>(kept.size()) + 1);
        byte(static_cast<int>(kept.size()));
        out_ += kept;
    }
    // Moves the bytes out, so it comes last.
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

void writeHead(Bytes& out, const Song& song, const Lies& lies)
{
    out.byteSizeString(lies.version.value_or("FICHIER GUITAR PRO v5.10"), 30);
    const std::string texts[] = {song.title, "", song.artist, "", "", "", "", "", ""};
    for (const std::string& text : texts)
        out.intByteSizeString(text);
    out.integer(0);  // notice lines
    out.integer(0);  // lyrics' track
    for (int line = 0; line < 5; ++line) {
        out.integer(1);
        out.integer(0);
    }
    out.zeros(19);  // master volume, equalizer
    out.zeros(7 * 4 + 2);
    for (int text = 0; text < 10; ++text)
        out.intByteSizeString("");
    out.intByteSizeString("Moderate");
    out.integer(song.tempo);
    out.byte(0);     // tempo shown
    out.zeros(5);    // key, octave
    out.zeros(64 * 12);
    out.zeros(19 * 2 + 4);
}

// The flags announce which optional fields follow, so each condition below must match the one that
// set its flag, and the fields must keep this order. `before` is null for the first bar, which
// therefore has no leading byte and always carries its time signature; later bars carry one only
// when it changes.
void writeBar(Bytes& out, const Song::Bar& bar, const Song::Bar* before)
{
    if (before)
        out.byte(0);
    const bool time = !before || before->numerator != bar.numerator || before->denominator != bar.denominator;
    int flags = time ? 0x03 : 0;
    if (bar.repeatStart)
        flags |= 0x04;
    if (bar.repeatTimes > 0)
        flags |= 0x08;
    if (bar.endings != 0)
        flags |= 0x10;
    if (!bar.marker.empty())
        flags |= 0x20;
    out.byte(flags);
    if (time) {
        out.byte(bar.numerator);
        out.byte(bar.denominator);
    }
    if (bar.repeatTimes > 0)
        out.byte(bar.repeatTimes);
    if (!bar.marker.empty()) {
        out.intByteSizeString(bar.marker);
        out.integer(0);
    }
    if (bar.endings != 0)
        out.byte(static_cast<int>(bar.endings));
    if (time)
        out.zeros(4);
    // A bar with endings has already written its byte, ahead of the four that follow a time
    // signature; one without has it here.
    if (bar.endings == 0)
        out.byte(0);
    out.byte(0);  // triplet feel
}

void writeTrack(Bytes& out, const Song::Track& track, bool first)
{
    if (first)
        out.byte(0);
    out.byte(track.percussion ? 0x01 : 0);
    out.byteSizeString(track.name, 40);
    out.integer(track.strings());
    // Seven slots are written for any number of strings, the unused ones as -1.
    for (int slot = 0; slot < 7; ++slot)
        out.integer(slot < track.strings() ? track.tuning[static_cast<std::size_t>(slot)] : -1);
    out.integer(1);
    out.integer(track.percussion ? 10 : 1);
    out.integer(2);
    out.integer(24);
    out.integer(track.capo);
    out.integer(0);
    out.zeros(49);
    out.intByteSizeString("");
    out.intByteSizeString("");
}

// A note value as the file counts it: -2 a whole note .. 6 a 256th.
int valueOf(const Song::Beat& beat)
{
    // Takes the tuplet and the dot out of the length, as the file stores those separately;
    // multiplying first keeps the integer division from losing ticks. With a quarter of Q ticks, a
    // triplet eighth of Q/3 becomes Q/2, and a dotted quarter of 3Q/2 becomes Q.
    int plain = beat.duration * beat.tupletEnters / std::max<int>(beat.tupletTimes, 1);
    if (beat.dots > 0)
        plain = plain * 2 / 3;
    int value = -2;
    // Halves from a whole note until the value is no longer than the beat: for Q it goes 4Q, 2Q, Q
    // and gives 0. A length between two values gets the shorter one, and 6 is the limit however
    // short the beat.
    for (int ticks = 4 * Song::ticksPerQuarter; ticks > plain && value < 6; ticks /= 2)
        ++value;
    return value;
}

void writeNote(Bytes& out, const Song::Note& note)
{
    const bool effects = note.legato != Song::Legato::None || note.letRing || note.bend != 0 || note.palmMute ||
                         note.slideOut != Song::SlideOut::None || note.harmonic == Song::Harmonic::Natural ||
                         note.vibrato;
    out.byte(0x20 | (effects ? 0x08 : 0));
    out.byte(note.tied ? 2 : note.dead ? 3 : 1);
    out.byte(note.fret);
    out.byte(0);
    // The two effect bytes and their data exist only when 0x08 was set above.
    if (!effects)
        return;
    out.byte((note.bend != 0 ? 0x01 : 0) | (note.legato != Song::Legato::None ? 0x02 : 0) | (note.letRing ? 0x08 : 0));
    out.byte((note.palmMute ? 0x02 : 0) | (note.slideOut != Song::SlideOut::None ? 0x08 : 0) |
             (note.harmonic == Song::Harmonic::Natural ? 0x10 : 0) | (note.vibrato ? 0x40 : 0));
    if (note.bend != 0) {
        out.byte(note.bendReleased ? 2 : 1);
        out.integer(note.bend * 50);
        // The number of points that follow, which must agree with those written: the start at 0,
        // the full bend at 30 and, when released, the return to 0 at 60. A bend of 2 is written as
        // 100.
        out.integer(note.bendReleased ? 3 : 2);
        out.integer(0);
        out.integer(0);
        out.byte(0);
        out.integer(30);
        out.integer(note.bend * 50);
        out.byte(0);
        if (note.bendReleased) {
            out.integer(60);
            out.integer(0);
            out.byte(0);
        }
    }
    if (note.slideOut != Song::SlideOut::None)
        out.byte(note.slideOut == Song::SlideOut::Shift ? 0x01 : note.slideOut == Song::SlideOut::Legato ? 0x02
                 : note.slideOut == Song::SlideOut::Down ? 0x04 : 0x08);
    if (note.harmonic == Song::Harmonic::Natural)
        out.byte(1);
}

void writeChord(Bytes& out, const std::string& name)
{
    // A chord block has a fixed size; only the name is filled in, and the zeros keep what follows
    // at its right offset.
    out.byte(1);
    out.zeros(16);
    out.byteSizeString(name, 21);
    out.zeros(4 + 4 + 7 * 4 + 1 + 15 + 7 + 1 + 7 + 1);
}

void writeBeat(Bytes& out, const Song& song, const Song::Track& track, const Song::Beat& beat)
{
    const bool tuplet = beat.tupletEnters > 1;
    const bool rest = beat.noteCount == 0;
    int flags = (beat.dots > 0 ? 0x01 : 0) | (tuplet ? 0x20 : 0) | (rest ? 0x40 : 0);
    if (beat.chord != Song::noText)
        flags |= 0x02;
    if (beat.text != Song::noText)
        flags |= 0x04;
    out.byte(flags);
    if (rest)
        out.byte(2);
    out.byte(valueOf(beat));
    // Only the number of notes entered is stored, not tupletTimes; 1 or less counts as no tuplet.
    if (tuplet)
        out.integer(beat.tupletEnters);
    if (beat.chord != Song::noText)
        writeChord(out, song.textAt(beat.chord));
    if (beat.text != Song::noText)
        out.intByteSizeString(song.textAt(beat.text));
    // One bit per string, from the top: string 1 sets 0x40, string 6 sets 0x02, string 7 sets
    // 0x01. The notes carry no string number of their own, so they are written from string 1 up,
    // whatever their order in the track, to pair with the bits from high to low.
    int strings = 0;
    for (std::uint32_t index = beat.firstNote; index < beat.firstNote + beat.noteCount; ++index)
        strings |= 1 << (7 - track.notes[index].string);
    out.byte(strings);
    for (int string = 1; string <= 7; ++string)
        for (std::uint32_t index = beat.firstNote; index < beat.firstNote + beat.noteCount; ++index)
            if (track.notes[index].string == string)
                writeNote(out, track.notes[index]);
    out.shortInt(0);
}

void writeVoice(Bytes& out, const Song& song, const Song::Track& track, int bar, int voice,
                std::optional<int> claimed)
{
    std::vector<const Song::Beat*> beats;
    // Grace beats are left out of both the count and the content. A claimed count changes only the
    // number written, not the beats after it.
    for (const Song::Beat& beat : track.beats)
        if (beat.bar == bar && beat.voice == voice && !beat.grace)
            beats.push_back(&beat);
    out.integer(claimed.value_or(static_cast<int>(beats.size())));
    for (const Song::Beat* beat : beats)
        writeBeat(out, song, track, *beat);
}

}  // namespace

std::string write(const Song& song, const Lies& lies)
{
    Bytes out;
    writeHead(out, song, lies);
    out.integer(lies.bars.value_or(static_cast<int>(song.bars.size())));
    out.integer(lies.tracks.value_or(static_cast<int>(song.tracks.size())));
    // The loops go by the song's real sizes, even where the counts above were replaced.
    for (std::size_t bar = 0; bar < song.bars.size(); ++bar)
        writeBar(out, song.bars[bar], bar > 0 ? &song.bars[bar - 1] : nullptr);
    for (const Song::Track& track : song.tracks)
        writeTrack(out, track, &track == &song.tracks.front());
    out.byte(0);
    bool first = true;
    for (std::size_t bar = 0; bar < song.bars.size(); ++bar)
        for (const Song::Track& track : song.tracks) {
            for (int voice = 0; voice < 2; ++voice) {
                // Only the very first voice of the file can have a false beat count; the rest get
                // their real one.
                writeVoice(out, song, track, static_cast<int>(bar), voice,
                           first ? lies.firstVoiceBeats : std::nullopt);
                first = false;
            }
            out.byte(0);
        }
    return out.take();
}

}  // namespace GuitarProWriter
