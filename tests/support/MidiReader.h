#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A small reader of Standard MIDI Files, written for the tests from the
// file format alone: the header and every event of every track, with
// absolute times. Running status is understood.
namespace MidiReader {

struct Event {
    int tick = 0;      // from the start of the track
    int status = 0;    // 0x80..0xef with the channel, 0xff for a meta event
    int type = 0;      // a meta event's type
    int data1 = 0;     // key, controller, program; the wheel's low bits
    int data2 = 0;     // velocity, value; the wheel's high bits
    std::string meta;  // a meta event's bytes

    int kind() const { return status & 0xf0; }
    int channel() const { return status & 0x0f; }
    int wheel() const { return (data2 << 7 | data1) - 8192; }  // a pitch bend's value
};

struct File {
    int format = 0;
    int division = 0;
    std::vector<std::vector<Event>> tracks;
};

// Nothing when the bytes are no well-formed MIDI file.
std::optional<File> read(std::string_view bytes);

}  // namespace MidiReader
