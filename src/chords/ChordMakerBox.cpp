/*
 * Draws the chord list's box, the names in it and the marker beside the selected name. Names and
 * marker both take their position from placeOf, so they agree on where a slot stands. The box has
 * to be drawn before the names, which are written over its empty rows.
 */
#include "chords/ChordMakerBox.h"

#include <cstddef>

#include "chords/ChordMakerSlots.h"
#include "core/ScreenGeometry.h"
#include "screen/Colour.h"
#include "screen/PopupBox.h"
#include "screen/TextScreen.h"

namespace ChordMaker {
namespace {

// Has to be the row just below the title and the two rows of key help: drawBox counts empty rows
// from here to addRow, and a wrong number would put [Add] on another row than its marker.
constexpr int firstEmptyRow = 4;
constexpr int addRow = placeOf(addEntry).row;

}  // namespace

void drawBox(TextScreen& screen)
{
    screen.moveTo(Geometry::popupFirstRow, 1);
    PopupBox::titleRow(screen, "Chord Maker");
    PopupBox::fieldRow(screen, Colour::Cyan,
                       " [◄],[►],[↑],[↓] - Move                        [D] - Remove Chord ");
    PopupBox::fieldRow(screen, Colour::Cyan,
                       "         [Enter] - Select                    [ESC] - Exit         ");
    for (int row = firstEmptyRow; row < addRow; ++row)
        PopupBox::fieldRow(screen, Colour::BrightWhite, "");
    // The 61 blanks and the five characters of "[Add]" make 66, the width of the help texts above.
    PopupBox::fieldRow(screen, {{Colour::BrightWhite, std::string(61, ' ') + "["},
                                {Colour::Cyan, "A"},
                                {Colour::BrightWhite, "dd]"}});
    PopupBox::bottomRow(screen);
}

void drawNames(TextScreen& screen, const std::vector<std::string>& names)
{
    screen.setColour(Colour::BrightWhite);
    const int shown = shownChords(static_cast<int>(names.size()));
    for (int slot = 1; slot <= shown; ++slot) {
        // Slots count from 1, the names from 0.
        const std::string& name = names[static_cast<std::size_t>(slot - 1)];
        const SlotPlace place = placeOf(slot);
        screen.moveTo(place.row, place.nameColumn);
        // The file's bytes are shown as they are, as many as the slot holds.
        const std::string shownName = name.empty() ? "M" : name.substr(0, nameWidth);
        for (char byte : shownName)
            screen.writeByte(static_cast<unsigned char>(byte));
        screen.writeLine();
    }
}

void drawMarker(TextScreen& screen, int slot)
{
    const SlotPlace place = placeOf(slot);
    screen.moveTo(place.row, place.markerColumn);
    screen.setColour(Colour::Green);
    screen.writeLine("►");
    // Leaves the colour as drawNames does, so that what is written next does not come out green.
    screen.setColour(Colour::BrightWhite);
}

void eraseMarker(TextScreen& screen, int slot)
{
    // Needs the slot the marker was drawn at; with another one the old marker would stay on the
    // screen.
    const SlotPlace place = placeOf(slot);
    screen.moveTo(place.row, place.markerColumn);
    screen.write(" ");
}

}  // namespace ChordMaker
