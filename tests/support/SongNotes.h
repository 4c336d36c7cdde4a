#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "music/Song.h"

// A song in the lines of the notes files beside the Guitar Pro samples:
// SCORE, TRACK, REPEAT and BAR lines in the song's order, then a NOTE line
// for every struck note of the first track ("NOTE bar start string fret
// midi [dead]", bars counted from 1, start in ticks from the song's
// start), by start and string.
namespace SongNotes {

std::vector<std::string> describe(const Song& song);

// The lines of a notes file, its NOTE lines in the same order.
std::vector<std::string> read(const std::filesystem::path& notesFile);

// The folder of the samples (FRETLY_GP_SAMPLES), and its Guitar Pro files
// that have a notes file beside them, by name.
std::filesystem::path samplesFolder();
std::vector<std::filesystem::path> samples();

}  // namespace SongNotes
