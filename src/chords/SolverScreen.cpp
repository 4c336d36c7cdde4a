/*
 * Draws the Chord Solver's pop-up at the fixed places given by the constants below. drawBox lays
 * the frame and drawTable the empty grid inside it; the other functions write over these, so both
 * have to come first. Lists go straight to the screen with a comma after each entry, and the
 * screen's cursor is the only record of how far a list has come.
 */
#include "chords/SolverScreen.h"

#include <string>

#include "chords/SoundingName.h"
#include "core/ScreenGeometry.h"
#include "screen/Colour.h"
#include "screen/PopupBox.h"
#include "screen/TextScreen.h"

namespace SolverScreen {
namespace {

constexpr std::string_view title = "Chord Solver";
// The box's last three rows carry the Notes row of the six strings, each
// named by the tab's tuning in its field of the row above.
constexpr std::string_view stringsRow =
    "   ║                               ╔═════╦═════╦═════╦═════╦═════╦═════╣  ";
constexpr std::string_view notesRow =
    "   ║                         Notes:║     ║     ║     ║     ║     ║     ║  ";
constexpr std::string_view bottomRow =
    "   ╚═══════════════════════════════╩═════╩═════╩═════╩═════╩═════╩═════╝  ";
// These two must agree with drawBox, which reaches rows 12 and 13 by the count of rows it has
// written, while names and notes are placed by number.
constexpr int stringsRowNumber = 12;
constexpr int notesRowNumber = 13;
constexpr int firstNoteColumn = 37;  // the low string's field; each string's is 6 further
constexpr int noteFieldWidth = 6;
constexpr int nameOffset = 2;  // a string's name in its field: "══E══", "══Eb═"

constexpr int tableColumn = 5;
constexpr int headingRow = 2;
constexpr int firstRootRow = 4;
constexpr int tableRows = 6;
constexpr int rootColumn = 8;
constexpr int notesColumn = 13;
constexpr int chordsColumn = 49;
constexpr std::string_view heading = " Root  │ Notes                            │ Possible Chords       ";
constexpr std::string_view rule = "───────┼──────────────────────────────────┼───────────────────────";
constexpr int capoLineRow = 11;
constexpr int capoLineColumn = 6;
constexpr std::string_view emptyRow = "       │                                  │                       ";

// A chord is listed only when it and its comma end before this column.
constexpr int chordListEnd = 74;

// Blanks the character just written: the comma after a list's last entry.
void takeBackComma(TextScreen& screen)
{
    // The cursor must still stand right behind the comma, so nothing may move it between the last
    // entry and this call.
    screen.moveTo(screen.cursorRow(), screen.cursorColumn() - 1);
    screen.writeLine(" ");
}

}  // namespace

void drawBox(TextScreen& screen, const Tuning& tuning)
{
    screen.moveTo(Geometry::popupFirstRow, 1);
    PopupBox::titleRow(screen, title);
    // Fills rows 2 to 11, so that the three rows written next end the box on row 14.
    for (int row = Geometry::popupFirstRow + 1; row < Geometry::popupLastRow - 2; ++row)
        PopupBox::fieldRow(screen, Colour::Magenta, "");
    screen.setColour(Colour::Magenta);
    screen.writeLine(stringsRow);
    screen.writeLine(notesRow);
    screen.writeLine(bottomRow);
    for (int string = 0; string < Tuning::Strings; ++string) {
        screen.moveTo(stringsRowNumber, firstNoteColumn + noteFieldWidth * string + nameOffset);
        // Fields run from the low string and labels from the high one: field 0 takes label 5.
        screen.write(Tunings::label(tuning, Tuning::Strings - 1 - string));
    }
}

void drawNotes(TextScreen& screen, const Pitches::StringPitches& pitches)
{
    screen.setColour(Colour::Yellow);
    for (std::size_t string = 0; string < pitches.size(); ++string) {
        if (!pitches[string])
            continue;
        screen.moveTo(notesRowNumber, firstNoteColumn + noteFieldWidth * static_cast<int>(string));
        screen.writeLine(Pitches::label(*pitches[string]));
    }
}

void drawTable(TextScreen& screen)
{
    screen.moveTo(headingRow, tableColumn);
    screen.writeLine(heading);
    screen.moveTo(headingRow + 1, tableColumn);
    screen.writeLine(rule);
    for (int row = firstRootRow; row < firstRootRow + tableRows; ++row) {
        screen.moveTo(row, tableColumn);
        screen.writeLine(emptyRow);
    }
}

void drawCapoLine(TextScreen& screen, int capo, std::string_view names)
{
    screen.setColour(Colour::BrightWhite);
    screen.moveTo(capoLineRow, capoLineColumn);
    screen.write("Capo " + std::to_string(capo) + ": ");
    screen.write(names);
}

int tableRow(int rootPlace)
{
    return firstRootRow + rootPlace;
}

void drawRootAndNotes(TextScreen& screen, int row, int root, const std::vector<int>& distinctPitches)
{
    screen.moveTo(row, rootColumn);
    screen.writeLine(Pitches::paddedName(root));

    screen.moveTo(row, notesColumn);
    std::size_t first = 0;
    // The root must be one of distinctPitches, as the search ends only where it is found.
    while (distinctPitches[first] != root)
        ++first;
    for (std::size_t i = 0; i < distinctPitches.size(); ++i) {
        // With C, E, G and root E, first is 1 and the indices run 1, 2, 0, which gives E, G, C.
        const int pitch = distinctPitches[(first + i) % distinctPitches.size()];
        screen.write(Pitches::name(pitch));
        screen.write("(");
        screen.write(Pitches::intervalName(Pitches::intervalAbove(root, pitch)));
        screen.write("),");
    }
    takeBackComma(screen);
}

ChordList::ChordList(TextScreen& screen, int row, int root) : screen_(screen), root_(root)
{
    screen_.moveTo(row, chordsColumn);
}

void ChordList::add(std::string_view name)
{
    // The 3 allows for a root name of two characters and the comma. With the cursor at 65, "maj7"
    // gives 72 and is written; at 67 it gives 74 and is left out. A shorter name added later may
    // still be listed. Blanks around the chart's name count here, though chordName drops them.
    if (screen_.cursorColumn() + static_cast<int>(name.size()) + 3 >= chordListEnd)
        return;
    screen_.write(SoundingName::chordName(root_, name));
    screen_.write(",");
}

void ChordList::finish()
{
    // With no chord listed this blanks the column just left of chordsColumn.
    takeBackComma(screen_);
}

}  // namespace SolverScreen
