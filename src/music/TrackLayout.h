#pragma once

#include "music/Song.h"
#include "music/TabLayout.h"

// One six-string track of a song laid out as tab. Each struck note is
// written at its column on its string, with the marks the tab has:
//   t5        tapped
//   /5  \5    slid into from below, from above
//   x         a dead note
//   7b9 7b9r7 bent up to the fret of the bend's pitch, and released
//   7~        vibrato
//   5h7 7p5   a hammer-on, a pull-off to the next note on the string
//   5/7 7\5   a slide to the next note; 5\ 5/ a slide off the note
// A tied note is not struck again, a rest is empty columns. Palm mutes,
// let ring and harmonics are text over the columns where they begin
// ("P.M.", "let ring", "harm."), as are chord names, beat texts, sections
// ("[Chorus]") and tempo changes. The staves hold whole bars; only a bar
// wider than a staff goes on over the next.
namespace TrackLayout {

// `track` counts from 0. Throws ImportFailure when the tab cannot hold the
// track (TrackChoice::refusal).
TabLayout lay(const Song& song, int track);

}  // namespace TrackLayout
