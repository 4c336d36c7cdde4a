/*
 * Turns a tab into the bytes of a Standard MIDI File. The document becomes a Music::Piece, which
 * yields both the time signature events and the performed events; write() merges the two by tick
 * into one Track. The Track turns absolute ticks into deltas as events are added, so they must
 * arrive in tick order. The header chunk goes in front of the finished track chunk.
 */
#include "music/MidiFile.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "music/Performance.h"
#include "music/TabMusic.h"

namespace MidiFile {
namespace {

// The high byte goes first whatever the machine's byte order, as MIDI files require.
void put16(std::string& out, unsigned value)
{
    out += static_cast<char>((value >> 8) & 0xff);
    out += static_cast<char>(value & 0xff);
}

void put32(std::string& out, std::uint32_t value)
{
    put16(out, value >> 16);
    put16(out, value & 0xffff);
}

// A delta time: seven bits a byte, the high bit set on all but the last.
void putVariable(std::string& out, std::uint32_t value)
{
    // Five groups of seven bits make 35, enough for any 32-bit value.
    char bytes[5];
    int count = 0;
    // The test comes last so that a value of 0 still writes one byte.
    do {
        bytes[count++] = static_cast<char>(value & 0x7f);
        value >>= 7;
    } while (value != 0);
    // The groups were gathered lowest first and go out highest first: 480 is 3 * 128 + 96, written
    // as 0x83 0x60.
    while (count > 1)
        out += static_cast<char>(bytes[--count] | 0x80);
    out += bytes[0];
}

class Track {
public:
    void event(int tick, std::initializer_list<int> bytes)
    {
        // `tick` must not be below last_: a negative difference would turn into a huge delta in
        // the cast.
        putVariable(data_, static_cast<std::uint32_t>(tick - last_));
        last_ = tick;
        for (const int byte : bytes)
            data_ += static_cast<char>(byte);
    }

    void meta(int tick, int type, std::string_view payload)
    {
        event(tick, {0xff, type});
        putVariable(data_, static_cast<std::uint32_t>(payload.size()));
        data_ += payload;
    }

    void control(int tick, int number, int value) { event(tick, {0xb0 | channel, number, value}); }

    std::string chunk() const
    {
        // The length counts only the event bytes, not the eight bytes of name and length before
        // them.
        std::string out = "MTrk";
        put32(out, static_cast<std::uint32_t>(data_.size()));
        return out + data_;
    }

private:
    std::string data_;
    int last_ = 0;
};

// The time signature of the first measure and of every measure whose
// signature differs from the one before, as meta events: beats, the beat's
// note value as a power of two, MIDI clocks a beat (24 a quarter note) and
// 32nd notes a quarter note.
struct SignatureEvent {
    int tick;
    std::string payload;
};

std::vector<SignatureEvent> signatureEvents(const Music::Piece& piece)
{
    std::vector<SignatureEvent> events;
    std::optional<TimeSignature> shown;
    for (const Music::Measure& measure : piece.measures) {
        const TimeSignature& signature = measure.signature;
        // `shown` is empty at first, so the first measure always gets an event.
        if (shown == signature)
            continue;
        // The beat type must be a power of two, and not 0, which is divided by below. For 6/8 the
        // payload is 6, 3, 12, 8.
        const int power = std::countr_zero(static_cast<unsigned>(signature.beatType));
        events.push_back({measure.firstStep * Music::ticksPerStep,
                          std::string{static_cast<char>(signature.beats), static_cast<char>(power),
                                      static_cast<char>(96 / signature.beatType), 8}});
        shown = signature;
    }
    return events;
}

}  // namespace

std::string write(const TabDocument& document, std::string_view trackName)
{
    const Music::Piece piece = Music::read(document);
    Track track;
    track.meta(0, 0x03, trackName);
    const int tempo = Music::microsecondsPerBeat(piece.tempo);
    track.meta(0, 0x51, std::string{static_cast<char>((tempo >> 16) & 0xff), static_cast<char>((tempo >> 8) & 0xff),
                                    static_cast<char>(tempo & 0xff)});
    const std::vector<SignatureEvent> signatures = signatureEvents(piece);
    auto nextSignature = signatures.begin();
    const auto signaturesUntil = [&](int tick) {
        // Called before the events of a tick are written, so a new signature comes ahead of the
        // notes that start with it.
        for (; nextSignature != signatures.end() && nextSignature->tick <= tick; ++nextSignature)
            track.meta(nextSignature->tick, 0x58, nextSignature->payload);
    };
    signaturesUntil(0);
    track.event(0, {0xc0 | channel, program});
    // Registered parameter 0, the pitch wheel's range, then no parameter.
    track.control(0, 101, 0);
    track.control(0, 100, 0);
    track.control(0, 6, Music::bendRange);
    track.control(0, 38, 0);
    // With no parameter selected, a later data entry cannot change the bend range.
    track.control(0, 101, 127);
    track.control(0, 100, 127);
    // The track ends with the piece or with its last event, whichever is later.
    int endTick = piece.steps * Music::ticksPerStep;
    for (const Music::SoundEvent& e : Music::perform(piece)) {
        signaturesUntil(e.tick);
        switch (e.kind) {
        case Music::SoundEvent::Kind::NoteOn: track.event(e.tick, {0x90 | channel, e.key, e.velocity}); break;
        case Music::SoundEvent::Kind::NoteOff: track.event(e.tick, {0x80 | channel, e.key, 0}); break;
        case Music::SoundEvent::Kind::PitchBend: {
            // Bends are signed around 0, the wheel's value is not. Its low seven bits go first:
            // 8192 is sent as 0 and 64.
            const int wheel = e.bend + Music::wheelCentre;
            track.event(e.tick, {0xe0 | channel, wheel & 0x7f, (wheel >> 7) & 0x7f});
            break;
        }
        }
        endTick = std::max(endTick, e.tick);
    }
    signaturesUntil(endTick);
    track.meta(endTick, 0x2f, "");

    std::string out = "MThd";
    put32(out, 6);
    put16(out, 1);  // format 1
    put16(out, 1);  // one track
    put16(out, Music::ticksPerBeat);
    return out + track.chunk();
}

}  // namespace MidiFile
