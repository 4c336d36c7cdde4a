#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/TabDocument.h"
#include "music/Song.h"
#include "music/TabMusic.h"
#include "music/TabLayout.h"

// Laid-out tabs for the tests: as text to compare at a glance, as the
// editor's tab to read back as music, and songs made in a few lines.
namespace LayoutTab {

// A staff's six strings, "-" for an empty cell.
std::vector<std::string> rows(const TabLayout::Staff& staff);
// Its text items as "column:text".
std::vector<std::string> texts(const TabLayout::Staff& staff);

// The editor's tab holding 20 of the layout's staves from `first` on, its
// tuning and tempo.
std::unique_ptr<TabDocument> documentOf(const TabLayout& layout, std::size_t first = 0);

// A note of the tab read as music, placed as the song places it: its bar
// (from 0), its steps from the bar's start as the tab reads them, and what
// it is
// ("string:fret=pitch", the approach, "~", "x", "t"; a release its string
// alone).
struct PlacedNote {
    int bar;
    int offset;
    std::string what;
    bool timed = true;  // its staff keeps every note's time (TabLayout::Staff::onGrid)
};
std::ostream& operator<<(std::ostream& out, const PlacedNote& note);
// Every staff of the layout, twenty at a time as the tab holds them (each
// time from the staff before, for the marks that wait for its notes).
std::vector<PlacedNote> notesOf(const TabLayout& layout);
// The notes of the editor's tab, each in the measure of its MusicXML score.
std::vector<PlacedNote> notesOf(const TabDocument& document);
std::string describe(const Music::Note& note);

// A song of one six-string track in standard tuning, in 4/4 unless
// given, with `bars` bars.
Song song(int bars, int numerator = 4, int denominator = 4);
// A beat of the track in a bar at a time (ticks), with notes written
// "string:fret" ("1:5", "6:0").
Song::Beat& beat(Song& song, int bar, int tick, int duration, const std::vector<std::string>& notes, int voice = 0);
// The last note added.
Song::Note& lastNote(Song& song);

}  // namespace LayoutTab
