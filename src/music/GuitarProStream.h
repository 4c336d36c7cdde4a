#pragma once

#include <array>

#include "music/ByteReader.h"
#include "music/Song.h"

// One Guitar Pro file being read, shared by the parts of the reader: the
// bytes, the format's version and the song so far.
struct GuitarProStream {
    explicit GuitarProStream(std::string_view file) : bytes(file) {}

    ByteReader bytes;
    int version = 0;  // 3, 4 or 5
    int minor = 0;    // 5.10 is 10
    Song song;

    bool atLeast(int major, int minorVersion = 0) const
    {
        return version > major || (version == major && minor >= minorVersion);
    }
};

namespace GuitarProBeats {

// Every bar of every track, as the file holds them after the tracks.
void readBars(GuitarProStream& stream);

}  // namespace GuitarProBeats
