#pragma once

#include <string>
#include <vector>

class TextScreen;

// What the Chord Maker draws: its box over the staves, the names in their
// slots and the marker on the selected slot.
namespace ChordMaker {

void drawBox(TextScreen& screen);

// The names of the first 109 chords, each in its slot and cut to the
// slot's space; an empty name is shown as "M".
void drawNames(TextScreen& screen, const std::vector<std::string>& names);

void drawMarker(TextScreen& screen, int slot);
void eraseMarker(TextScreen& screen, int slot);

}  // namespace ChordMaker
