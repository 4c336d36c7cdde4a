#pragma once

#include <optional>
#include <string>

#include "music/Song.h"

// Which track of a song the tab takes: the tab holds six strings, so a
// track of another number of strings, or of drums, is refused until Fretly
// edits them.
namespace TrackChoice {

// The tracks as the question lists them, numbered from 1: "1 Rhythm
// Guitar, 2 Solo Guitar, 3 Bass (4 strings), 4 Drums".
std::string list(const Song& song);

// The first track the tab can hold (from 0), the one taken without a
// choice; nothing when there is none.
std::optional<int> firstPlayable(const Song& song);

// Why the tab cannot hold the track (from 0): "track 3, Bass, has 4
// strings; Fretly edits six-string tracks"; nothing when it can. A number
// past the tracks is refused too.
std::optional<std::string> refusal(const Song& song, int track);

}  // namespace TrackChoice
