/*
 * Decodes a MIDI file held in memory into tracks of events, summing the delta times into absolute
 * ticks. read() checks the header and cuts out each track by its declared length; readTrack() then
 * decodes that slice with a cursor of its own, so a damaged track cannot run on into the next. A
 * fault in one track discards the whole file.
 */
#include "support/MidiReader.h"

#include <cstdint>

namespace MidiReader {
namespace {

class Bytes {
public:
    explicit Bytes(std::string_view bytes) : bytes_(bytes) {}

    bool atEnd() const { return at_ >= bytes_.size(); }
    // The cursor reads without bounds checks of its own in byte(), peek() and number(), so callers
    // ask here or atEnd() first. The same goes for take(): a count past the end would put at_
    // beyond the size, and this subtraction would wrap to a huge value.
    bool has(std::size_t count) const { return bytes_.size() - at_ >= count; }
    int byte() { return static_cast<unsigned char>(bytes_[at_++]); }
    int peek() const { return static_cast<unsigned char>(bytes_[at_]); }
    std::uint32_t number(int count)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i)
            value = value << 8 | static_cast<std::uint32_t>(byte());
        return value;
    }
    // Each byte gives seven bits, highest first, and a set top bit means that another follows:
    // 0x81 0x48 is 1 << 7 | 72, or 200. A fourth byte that still asks for more is refused.
    std::optional<std::uint32_t> variable()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            if (atEnd())
                return std::nullopt;
            const int b = byte();
            value = value << 7 | static_cast<std::uint32_t>(b & 0x7f);
            if ((b & 0x80) == 0)
                return value;
        }
        return std::nullopt;
    }
    std::string_view take(std::size_t count)
    {
        const std::string_view part = bytes_.substr(at_, count);
        at_ += count;
        return part;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// Program change and channel pressure carry one data byte, the other channel messages two.
int dataBytes(int kind)
{
    return kind == 0xc0 || kind == 0xd0 ? 1 : 2;
}

std::optional<std::vector<Event>> readTrack(std::string_view data)
{
    Bytes in(data);
    std::vector<Event> events;
    int tick = 0;
    // Zero means that no status byte has come yet, so a track whose first channel event lacks one
    // is refused.
    int running = 0;
    bool ended = false;
    while (!in.atEnd()) {
        if (ended)
            return std::nullopt;  // bytes after the end of the track
        const auto delta = in.variable();
        if (!delta || in.atEnd())
            return std::nullopt;
        tick += static_cast<int>(*delta);
        Event event;
        event.tick = tick;
        if (in.peek() == 0xff) {
            in.byte();
            if (in.atEnd())
                return std::nullopt;
            event.status = 0xff;
            event.type = in.byte();
            const auto length = in.variable();
            if (!length || !in.has(*length))
                return std::nullopt;
            event.meta = std::string(in.take(*length));
            ended = event.type == 0x2f;
        } else if (in.peek() == 0xf0 || in.peek() == 0xf7) {
            return std::nullopt;  // the writer sends no system-exclusive messages
        } else {
            // With the top bit clear, the byte is already the first data byte and stays unread,
            // and the last status applies again. After 0x90 60 100, a delta and then 64 100 make a
            // second event of status 0x90.
            if (in.peek() & 0x80)
                running = in.byte();
            if (running == 0 || !in.has(static_cast<std::size_t>(dataBytes(running & 0xf0))))
                return std::nullopt;
            event.status = running;
            event.data1 = in.byte();
            if (dataBytes(running & 0xf0) == 2)
                event.data2 = in.byte();
            if ((event.data1 | event.data2) & 0x80)
                return std::nullopt;
        }
        events.push_back(std::move(event));
    }
    if (!ended)
        return std::nullopt;
    return events;
}

}  // namespace

std::optional<File> read(std::string_view bytes)
{
    Bytes in(bytes);
    // The order counts, as take() and number() move the cursor. The 14 bytes are the tag (4), the
    // length (4) and three fields of 2.
    if (!in.has(14) || in.take(4) != "MThd" || in.number(4) != 6)
        return std::nullopt;
    File file;
    file.format = static_cast<int>(in.number(2));
    const int tracks = static_cast<int>(in.number(2));
    file.division = static_cast<int>(in.number(2));
    for (int t = 0; t < tracks; ++t) {
        if (!in.has(8) || in.take(4) != "MTrk")
            return std::nullopt;
        const std::uint32_t length = in.number(4);
        if (!in.has(length))
            return std::nullopt;
        auto track = readTrack(in.take(length));
        if (!track)
            return std::nullopt;
        file.tracks.push_back(std::move(*track));
    }
    if (!in.atEnd())
        return std::nullopt;
    return file;
}

}  // namespace MidiReader
