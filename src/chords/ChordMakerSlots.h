#pragma once

// The Chord Maker's grid of slots: 11 columns of 10, filled column by
// column. Slots 1..109 show chords, slot 110 is the [Add] entry.
namespace ChordMaker {

constexpr int addEntry = 110;
constexpr int chordSlots = 109;
constexpr int nameWidth = 5;  // the space a name has on the screen

struct SlotPlace {
    int row;
    int markerColumn;
    int nameColumn;  // just right of the marker
};

constexpr SlotPlace placeOf(int slot)
{
    constexpr int slotsPerColumn = 10;
    constexpr int firstRow = 4;
    constexpr int firstMarkerColumn = 6;
    constexpr int columnWidth = nameWidth + 1;
    const int gridColumn = (slot - 1) / slotsPerColumn;
    const int markerColumn = firstMarkerColumn + gridColumn * columnWidth;
    return {firstRow + (slot - 1) % slotsPerColumn, markerColumn, markerColumn + 1};
}

// How many of the stored chords have a slot.
constexpr int shownChords(int stored)
{
    return stored < chordSlots ? stored : chordSlots;
}

// Turns what the arrows made of the selection (they add or take 1 or 10,
// and give 1100 and 1109 for the moves that land past the chords) back into
// a chord slot or the [Add] entry, given how many chords are shown.
constexpr int normaliseSelection(int selection, int shown)
{
    if (shown == 0)
        return addEntry;  // an empty library has nothing else to select
    if (selection > shown && selection <= chordSlots)
        selection = addEntry;
    if (selection - 1000 > shown && selection - 1000 < addEntry)
        selection = shown;
    if (selection > addEntry)
        selection = 1;
    return selection;
}

}  // namespace ChordMaker
