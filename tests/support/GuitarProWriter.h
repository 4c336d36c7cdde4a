#pragma once

#include <optional>
#include <string>

#include "music/Song.h"

// A song written as a Guitar Pro 5.10 file, for fixtures the shared samples
// do not hold (many tracks, a bass and drums, a song of 50 bars) and for
// damaged files made on purpose. It writes what the tab's import reads: the
// title and artist, the tempo, the tracks, the bars' time signatures,
// repeats and markers, and for every beat its value (dots, tuplets), rest,
// chord name, text and notes with fret, tie, dead note, legato, slide,
// bend, vibrato, palm mute, let ring and natural harmonic.
namespace GuitarProWriter {

// Counts written in place of the true ones, for damaged files.
struct Lies {
    std::optional<int> bars;
    std::optional<int> tracks;
    std::optional<int> firstVoiceBeats;
    std::optional<std::string> version;
};

std::string write(const Song& song, const Lies& lies = {});

}  // namespace GuitarProWriter
