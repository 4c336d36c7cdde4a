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

// The selected slot as the arrows move it while the list is shown. Up and
// Down step one slot, Left and Right a grid column of ten; a step may run
// past the chords or past [Add] and is mapped back onto a slot only when the
// selection is read, so that presses made during one flicker of the marker
// add up first.
class SlotSelection {
public:
    constexpr SlotSelection() = default;
    constexpr explicit SlotSelection(int slot) : place_(slot) {}

    constexpr void up()
    {
        if (--place_ < 1 && !fromAdd_)
            place_ = addEntry;
        if (place_ == chordSlots && !fromAdd_)
            fromAdd_ = true;  // from [Add] to the last slot, which may lie past the chords
    }
    constexpr void down() { ++place_; }
    constexpr void left()
    {
        place_ -= 10;
        if (fromAdd_)
            return;
        if (place_ == addEntry - 10)
            fromAdd_ = true;  // from [Add] into the grid's last column, which may lie past the chords
        else if (place_ < 1)
            place_ = addEntry;
    }
    constexpr void right() { place_ += 10; }

    // Maps the place onto a chord slot or the [Add] entry, given how many
    // chords are shown, and keeps it there: a place past the chords is
    // [Add], one from [Add] past the chords is the last chord, one past
    // [Add] is the first slot.
    constexpr int settle(int shown)
    {
        if (shown == 0)
            return keep(addEntry);  // an empty library has nothing else to select
        if (fromAdd_)
            return keep(place_ > shown && place_ < addEntry ? shown : 1);
        if (place_ > shown && place_ <= chordSlots)
            return keep(addEntry);
        return keep(place_ > addEntry ? 1 : place_);
    }

private:
    constexpr int keep(int slot)
    {
        place_ = slot;
        fromAdd_ = false;
        return slot;
    }

    int place_ = 1;
    bool fromAdd_ = false;  // Up or Left from [Add] went on into the grid
};

}  // namespace ChordMaker
