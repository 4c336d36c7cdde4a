#include "music/GuitarProReader.h"

#include <array>
#include <string>

#include "music/GuitarProStream.h"
#include "music/ImportFailure.h"

namespace GuitarPro {
namespace {

constexpr std::size_t versionField = 30;
constexpr std::size_t trackNameField = 40;
constexpr int tuningSlots = 7;
constexpr int mostStrings = 7;
constexpr std::size_t midiChannelsBytes = 64 * 12;

struct KnownVersion {
    std::string_view text;
    int major;
    int minor;
};
constexpr std::array<KnownVersion, 6> knownVersions = {{
    {"FICHIER GUITAR PRO v3.00", 3, 0},
    {"FICHIER GUITAR PRO v4.00", 4, 0},
    {"FICHIER GUITAR PRO v4.06", 4, 6},
    {"FICHIER GUITAR PRO L4.06", 4, 6},
    {"FICHIER GUITAR PRO v5.00", 5, 0},
    {"FICHIER GUITAR PRO v5.10", 5, 10},
}};

void readVersion(GuitarProStream& stream)
{
    const std::string text = stream.bytes.byteSizeString(versionField);
    for (const KnownVersion& known : knownVersions)
        if (text == known.text) {
            stream.version = known.major;
            stream.minor = known.minor;
            return;
        }
    std::string shown;
    for (const char character : text)
        shown += character >= ' ' && character <= '~' ? character : '?';
    throw ImportFailure("is not a Guitar Pro 3, 4 or 5 file (its version reads \"" + shown + "\")");
}

// Title, artist and the other texts of the score; only the first and third
// are kept.
void readInformation(GuitarProStream& stream)
{
    ByteReader& bytes = stream.bytes;
    stream.song.title = bytes.intByteSizeString();
    bytes.intByteSizeString();  // subtitle
    stream.song.artist = bytes.intByteSizeString();
    const int texts = stream.version >= 5 ? 6 : 5;  // album, words, (music,) copyright, tabber, instructions
    for (int index = 0; index < texts; ++index)
        bytes.intByteSizeString();
    const int notices = bytes.count(5, "notice lines");
    for (int index = 0; index < notices; ++index)
        bytes.intByteSizeString();
}

void skipLyrics(ByteReader& bytes)
{
    bytes.integer();  // the track they belong to
    for (int line = 0; line < 5; ++line) {
        bytes.integer();  // the bar they start at
        bytes.intSizeString();
    }
}

void skipPageSetup(ByteReader& bytes)
{
    bytes.skip(7 * 4);  // page size, margins, score size
    bytes.skip(2);      // which header and footer texts are shown
    for (int text = 0; text < 10; ++text)
        bytes.intByteSizeString();
}

int readTempo(ByteReader& bytes)
{
    const int tempo = bytes.integer();
    if (tempo < 1 || tempo > 1000)
        throw ImportFailure("has a tempo of " + std::to_string(tempo));
    return tempo;
}

// From the version to the counts of bars and tracks: what the song holds
// before its bars, of which the tempo is kept.
void readHead(GuitarProStream& stream)
{
    ByteReader& bytes = stream.bytes;
    readVersion(stream);
    readInformation(stream);
    if (stream.version < 5)
        bytes.skip(1);  // triplet feel
    if (stream.version >= 4)
        skipLyrics(bytes);
    if (stream.atLeast(5, 10))
        bytes.skip(19);  // master volume and equalizer
    if (stream.version >= 5) {
        skipPageSetup(bytes);
        bytes.intByteSizeString();  // the tempo's name
    }
    stream.song.tempo = readTempo(bytes);
    if (stream.atLeast(5, 10))
        bytes.skip(1);  // tempo hidden
    bytes.skip(stream.version >= 4 ? 5 : 4);  // key (and octave)
    bytes.skip(midiChannelsBytes);
    if (stream.version >= 5)
        bytes.skip(19 * 2 + 4);  // the places of coda, segno and the like; master reverb
}

bool isPowerOfTwo(int value)
{
    return value > 0 && (value & (value - 1)) == 0;
}

// One bar's header: what it changes (time signature, repeats, endings,
// marker), the rest taken over from the bar before.
void readBarHeader(GuitarProStream& stream, Song::Bar& bar, std::uint32_t& openEndings)
{
    ByteReader& bytes = stream.bytes;
    const bool five = stream.version >= 5;
    if (five && &bar != &stream.song.bars.front())
        bytes.skip(1);
    const std::uint8_t flags = bytes.byte();
    if (flags & 0x01)
        bar.numerator = bytes.byte();
    if (flags & 0x02)
        bar.denominator = bytes.byte();
    if (bar.numerator < 1 || !isPowerOfTwo(bar.denominator) || bar.denominator > 64)
        throw ImportFailure("has a time signature of " + std::to_string(bar.numerator) + "/" +
                            std::to_string(bar.denominator));
    bar.repeatStart = (flags & 0x04) != 0;
    if (flags & 0x08) {
        // Version 5 stores how often the part is played, the older ones
        // how often it is repeated.
        const int stored = bytes.byte();
        bar.repeatTimes = five ? stored : stored + 1;
    }
    std::uint8_t ending = 0;
    if (!five && (flags & 0x10))
        ending = bytes.byte();
    if (flags & 0x20) {
        bar.marker = bytes.intByteSizeString();
        bytes.skip(4);  // its colour
    }
    if (flags & 0x40)
        bytes.skip(2);  // key signature
    if (five && (flags & 0x10))
        ending = bytes.byte();
    if (five) {
        bar.endings = ending;
        if (flags & 0x03)
            bytes.skip(4);  // beaming
        if (!(flags & 0x10))
            bytes.skip(1);
        bytes.skip(1);  // triplet feel
        return;
    }
    // The older versions name the highest ending a bar belongs to; it takes
    // every ending up to there that the bar before it did not.
    if (bar.repeatStart)
        openEndings = 0;
    if (ending > 0) {
        const std::uint32_t upTo = ending >= 32 ? 0xFFFFFFFFu : (1u << ending) - 1;
        bar.endings = upTo & ~openEndings;
    }
    openEndings = bar.endings;
}

void readBarHeaders(GuitarProStream& stream, int count)
{
    std::vector<Song::Bar>& bars = stream.song.bars;
    bars.resize(static_cast<std::size_t>(count));
    std::uint32_t openEndings = 0;
    int start = 0;
    for (std::size_t index = 0; index < bars.size(); ++index) {
        Song::Bar& bar = bars[index];
        if (index > 0) {
            bar.numerator = bars[index - 1].numerator;
            bar.denominator = bars[index - 1].denominator;
        }
        readBarHeader(stream, bar, openEndings);
        bar.start = start;
        start = Song::later(start, bar.length());
    }
}

void readTrack(GuitarProStream& stream, Song::Track& track, bool first)
{
    ByteReader& bytes = stream.bytes;
    if (stream.version >= 5 && (first || stream.minor == 0))
        bytes.skip(1);
    const std::uint8_t flags = bytes.byte();
    track.percussion = (flags & 0x01) != 0;
    track.name = bytes.byteSizeString(trackNameField);
    const int strings = bytes.integer();
    if (strings < 1 || strings > mostStrings)
        throw ImportFailure("has a track of " + std::to_string(strings) + " strings");
    for (int slot = 0; slot < tuningSlots; ++slot) {
        const int pitch = bytes.integer();
        if (slot >= strings)
            continue;
        if (pitch < 0 || pitch > 127)
            throw ImportFailure("has a string tuned to " + std::to_string(pitch));
        track.tuning.push_back(pitch);
    }
    bytes.skip(3 * 4);  // MIDI port, channel, channel for effects
    bytes.skip(4);      // frets
    track.capo = bytes.integer();
    if (track.capo < 0 || track.capo > 24)
        throw ImportFailure("has a capo at fret " + std::to_string(track.capo));
    bytes.skip(4);  // colour
    if (stream.version < 5)
        return;
    if (stream.minor == 0) {
        bytes.skip(44);  // sound settings
        return;
    }
    bytes.skip(49);  // sound settings and equalizer
    bytes.intByteSizeString();  // effect
    bytes.intByteSizeString();  // its category
}

}  // namespace

Song read(std::string_view file)
{
    GuitarProStream stream(file);
    readHead(stream);
    ByteReader& bytes = stream.bytes;
    // A bar header takes at least a byte, a track well over 40, and each
    // bar of each track the counts of its voices' beats.
    const int barCount = bytes.count(1, "bars");
    const int trackCount = bytes.count(40, "tracks");
    if (barCount == 0 || trackCount == 0)
        throw ImportFailure("has no bars or no tracks");
    const std::uint64_t leastBar = stream.version >= 5 ? 2 * 4 : 4;
    if (static_cast<std::uint64_t>(barCount) * trackCount * leastBar > bytes.left())
        throw ImportFailure("has counts of " + std::to_string(barCount) + " bars and " + std::to_string(trackCount) +
                            " tracks past the file's end");
    readBarHeaders(stream, barCount);
    stream.song.tracks.resize(static_cast<std::size_t>(trackCount));
    for (Song::Track& track : stream.song.tracks)
        readTrack(stream, track, &track == &stream.song.tracks.front());
    if (stream.version >= 5)
        bytes.skip(stream.minor == 0 ? 2 : 1);
    GuitarProBeats::readBars(stream);
    return std::move(stream.song);
}

}  // namespace GuitarPro
