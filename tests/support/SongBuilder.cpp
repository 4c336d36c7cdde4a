/*
 * Assembles small songs by hand for tests: song() lays out empty bars and one guitar track, and
 * beat() then appends beats with their notes to a track.
 */
#include "support/SongBuilder.h"

namespace SongBuilder {

Song song(int bars, int numerator, int denominator)
{
    Song made;
    addTrack(made, "Guitar", {64, 59, 55, 50, 45, 40});
    int start = 0;
    for (int bar = 0; bar < bars; ++bar) {
        Song::Bar header;
        header.numerator = numerator;
        header.denominator = denominator;
        // Each bar starts where the one before it ends; length() is asked only once the time
        // signature is set.
        header.start = start;
        start += header.length();
        made.bars.push_back(header);
    }
    return made;
}

Song::Track& addTrack(Song& song, std::string name, std::vector<int> tuning, bool percussion)
{
    Song::Track track;
    track.name = std::move(name);
    track.tuning = std::move(tuning);
    track.percussion = percussion;
    song.tracks.push_back(std::move(track));
    return song.tracks.back();
}

Song::Beat& beat(Song::Track& track, int bar, int tick, int duration, const std::vector<std::pair<int, int>>& notes,
                 int voice)
{
    Song::Beat beat;
    beat.bar = bar;
    beat.start = tick;
    beat.duration = duration;
    beat.voice = static_cast<std::uint8_t>(voice);
    // Taken before the notes are appended: on a track with 5 notes, a beat of 3 gets firstNote 5
    // and owns notes 5 to 7.
    beat.firstNote = static_cast<std::uint32_t>(track.notes.size());
    for (const auto& [string, fret] : notes) {
        Song::Note note;
        note.string = static_cast<std::uint8_t>(string);
        note.fret = static_cast<std::uint8_t>(fret);
        track.notes.push_back(note);
        ++beat.noteCount;
    }
    track.beats.push_back(beat);
    return track.beats.back();
}

}  // namespace SongBuilder
