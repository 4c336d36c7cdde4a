/*
 * Decides which tracks of a song the tab can hold and words the answer. `refusal` has the one
 * test, taken in the order range, drums, string count, and `firstPlayable` runs it over the tracks
 * until one gives no reason. Track arguments count from 0, the numbers in the texts from 1.
 */
#include "music/TrackChoice.h"

#include <algorithm>
#include <cctype>

#include "core/TabDocument.h"

namespace TrackChoice {
namespace {

std::string nameOf(const Song& song, int track)
{
    const std::string& name = song.tracks[static_cast<std::size_t>(track)].name;
    return name.empty() ? "Track " + std::to_string(track + 1) : name;
}

bool saysDrums(std::string name)
{
    // Taken as unsigned char because tolower is undefined for the negative values that bytes past
    // ASCII have where char is signed.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("drum") != std::string::npos || name.find("percussion") != std::string::npos;
}

}  // namespace

std::string list(const Song& song)
{
    std::string text;
    for (int track = 0; track < static_cast<int>(song.tracks.size()); ++track) {
        const Song::Track& one = song.tracks[static_cast<std::size_t>(track)];
        const std::string name = nameOf(song, track);
        text += (track > 0 ? ", " : "") + std::to_string(track + 1) + " " + name;
        // Percussion is tested again in the second branch so that a track named "Drum Kit" gets
        // neither suffix, not a string count.
        if (one.percussion && !saysDrums(name))
            text += " (drums)";
        else if (!one.percussion && one.strings() != Tab::Strings)
            text += " (" + std::to_string(one.strings()) + " strings)";
    }
    return text;
}

std::optional<int> firstPlayable(const Song& song)
{
    for (int track = 0; track < static_cast<int>(song.tracks.size()); ++track)
        if (!refusal(song, track))
            return track;
    return std::nullopt;
}

std::optional<std::string> refusal(const Song& song, int track)
{
    // Has to come first: `nameOf` and the track access below index without a check.
    if (track < 0 || track >= static_cast<int>(song.tracks.size()))
        return "there is no track " + std::to_string(track + 1) + " (the song has " +
               std::to_string(song.tracks.size()) + ")";
    const Song::Track& one = song.tracks[static_cast<std::size_t>(track)];
    const std::string named = "track " + std::to_string(track + 1) + ", " + nameOf(song, track) + ", ";
    const std::string why = "; Fretly edits six-string tracks";
    if (one.percussion)
        return named + "is drums" + why;
    if (one.strings() != Tab::Strings)
        return named + "has " + std::to_string(one.strings()) + " strings" + why;
    return std::nullopt;
}

}  // namespace TrackChoice
