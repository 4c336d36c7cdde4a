/*
 * Draws the editor's whole main screen into the TextScreen model: two six-line staff windows,
 * tuning and tempo labels, and the legend box with its commands. drawMainScreen clears first and
 * then layers the parts, later ones writing over earlier cells, so the order of its calls matters.
 * The parts share the screen's cursor and current colour: the staff windows start wherever the
 * cursor stands, while the other parts move it themselves. redrawEditorScreen then puts the cells
 * of the visible staves on top.
 */
#include "screen/MainScreen.h"

#include <string>
#include <string_view>

#include "core/ScreenGeometry.h"
#include "core/TimeSignature.h"
#include "screen/CellDrawing.h"
#include "screen/Colour.h"
#include "screen/TextScreen.h"

namespace {

// Serves as both the first and the sixth line of a window, since both are E strings.
constexpr std::string_view outerString =
    " E +--------------------------------------------------------------------+";
constexpr std::string_view innerStrings[] = {
    " B |--------------------------------------------------------------------|",
    " G |--------------------------------------------------------------------|",
    " D |--------------------------------------------------------------------|",
    " A |--------------------------------------------------------------------|",
};

// Writes the pieces of one row in turn, each in its own colour.
struct Piece {
    int colour;
    // The view owns nothing: a temporary string passed here lives only until the writePieces call
    // ends, so a piece must not be kept.
    std::string_view text;
};

void writePieces(TextScreen& screen, std::initializer_list<Piece> pieces)
{
    for (const Piece& piece : pieces) {
        screen.setColour(piece.colour);
        screen.write(piece.text);
    }
}

std::string blanks(int count)
{
    // A negative count would convert to a huge size and throw.
    return std::string(count, ' ');
}

void drawStaffWindow(TextScreen& screen, int staffNumber)
{
    // No line end yet, so that the staff number lands right behind the closing corner.
    screen.write(outerString);
    screen.setColour(Colour::LightCyan);
    screen.writeLine(std::to_string(staffNumber));
    screen.setColour(Colour::BrightWhite);
    for (std::string_view line : innerStrings)
        screen.writeLine(line);
    screen.writeLine(outerString);
    // Six lines and two empty rows: a window begun on row 1 leaves the cursor on row 9, where the
    // next one begins.
    screen.writeLine();
    screen.writeLine();
}

// The open strings' names over the standard ones (the same in standard
// tuning), and the capo between the windows.
void drawTuning(TextScreen& screen, const Tuning& tuning)
{
    for (const int windowRow : {Geometry::topWindowRow, Geometry::bottomWindowRow})
        for (int string = 0; string < Tab::Strings; ++string) {
            std::string label = Tunings::label(tuning, string);
            // Two bytes for every label: "E" becomes "E ", and a longer label is cut.
            label.resize(2, ' ');
            screen.moveTo(Geometry::rowOfString(windowRow, string), Geometry::labelColumn);
            screen.write(label);
        }
    if (tuning.capo > 0) {
        screen.moveTo(Geometry::capoRow, Geometry::firstCellColumn);
        screen.write("Capo " + std::to_string(tuning.capo));
    }
}

// The tempo between the windows, its last character over the staff's last
// cell, with the time signature where one was chosen.
void drawTempo(TextScreen& screen, const TabDocument& document)
{
    std::string tempo = "Tempo " + std::to_string(document.tempo);
    if (document.timeSignature)
        tempo += " " + TimeSignatures::text(*document.timeSignature);
    // "Tempo 120" has 9 characters, so it starts 8 columns before the last cell. The size is in
    // bytes, which equals columns only while the text is ASCII.
    screen.moveTo(Geometry::capoRow, Geometry::lastCellColumn + 1 - static_cast<int>(tempo.size()));
    screen.write(tempo);
}

// The box frame with the legend; the command area is left blank here and
// filled in by drawCommands.
void drawBox(TextScreen& screen)
{
    using namespace Colour;
    // A legend row is 2 + 29 + 43 + 1 = 75 columns wide, 43 of them from this piece. A changed
    // legend text must keep its 29 columns, or the right frame shifts.
    const std::string commandArea = " ║" + blanks(41);
    screen.moveTo(Geometry::boxFirstRow, 1);
    writePieces(screen, {{Cyan, "╔══Legend═══════════════════════╦══Commands═══════════════════════════════╗"}});
    screen.writeLine();
    writePieces(screen, {{Cyan, "║ "}, {BrightWhite, "h = hammer       / = slide up"}, {Cyan, commandArea}, {Cyan, "║"}});
    screen.writeLine();
    writePieces(screen, {{Cyan, "║ "}, {BrightWhite, "b = bend         \\ = slide dn"}, {Cyan, commandArea}, {Cyan, "║"}});
    screen.writeLine();
    // The right frame has a joint here, where the top line of the current file's box meets it.
    writePieces(screen, {{Cyan, "║ "}, {BrightWhite, "t = tap          x = mute    "}, {Cyan, commandArea}, {Cyan, "╣"}});
    screen.writeLine();
    writePieces(screen, {{Cyan, "║ "}, {BrightWhite, "| = measure      ~ = vibrato "}, {Cyan, commandArea}, {Cyan, "║"}});
    screen.writeLine();
    writePieces(screen, {{Cyan, "╠═══════════════════════════════╩════════════════════╩════════════════════╣"}});
    screen.writeLine();
    writePieces(screen, {{Cyan, "║ "}, {LightBlue, " -Fretly-     "},
                         {Cyan, blanks(16) + "Version 2.3" + blanks(31) + "║"}});
    screen.writeLine();
    writePieces(screen, {{Cyan, "╚══════════════════════════"}, {Yellow, "(Press [F1] for help)"},
                         {Cyan, "══════════════════════════╝"}});
    screen.writeLine();
}

void drawCommands(TextScreen& screen)
{
    using namespace Colour;
    screen.moveTo(Geometry::commandsFirstRow, Geometry::commandsColumn);
    writePieces(screen, {{BrightWhite, "S = Chord Solver  "}, {Cyan, blanks(4)}, {BrightWhite, "  F2 = Tab Legend"}});
    screen.moveTo(Geometry::commandsFirstRow + 1, Geometry::commandsColumn);
    writePieces(screen, {{BrightWhite, "C = Write Chord   "}, {Cyan, blanks(5)}, {BrightWhite, " F5 = Options   "}});
    screen.moveTo(Geometry::commandsFirstRow + 2, Geometry::commandsColumn);
    // This corner and the bar in the next row both follow 19 characters, so they stand in one
    // column.
    writePieces(screen, {{BrightWhite, "e = Erase All      "}, {Cyan, "╔══Current File══════"}, {Cyan, "╣"}});
    screen.moveTo(Geometry::commandsFirstRow + 3, Geometry::commandsColumn);
    writePieces(screen, {{BrightWhite, "q = Quit           "}, {Cyan, "║"}});
}

}  // namespace

void drawMainScreen(TextScreen& screen, const EditorState& state, const TabDocument& document)
{
    screen.clear();
    screen.setColour(Colour::BrightWhite);
    // Staves count from 0 in the state but from 1 on the screen: topStaff 0 shows 1 and 2.
    drawStaffWindow(screen, state.topStaff + 1);
    drawStaffWindow(screen, state.topStaff + 2);
    drawTuning(screen, document.tuning);
    drawTempo(screen, document);
    drawBox(screen);
    drawCommands(screen);

    // Must follow drawBox, whose blanks would wipe the name out.
    screen.moveTo(Geometry::currentFileRow, Geometry::currentFileColumn);
    screen.setColour(Colour::LightCyan);
    screen.writeLine(state.currentFileName);
    screen.setColour(Colour::BrightWhite);

    if (state.chordMode) {
        screen.moveTo(Geometry::topWindowRow, Geometry::chordModeMarkColumn);
        screen.setColour(Colour::Brown);
        screen.writeLine("C");
        screen.setColour(Colour::BrightWhite);
    }
}

void redrawEditorScreen(TextScreen& screen, const EditorState& state, const TabDocument& document)
{
    drawMainScreen(screen, state, document);
    // With topStaff 2 and bottomStaff 3 the cells run from 2 * CellsPerStaff to 4 * CellsPerStaff
    // - 1, both included. The windows are numbered from topStaff alone, so bottomStaff has to be
    // topStaff + 1 for numbers and cells to agree.
    const CellIndex first = state.topStaff * Tab::CellsPerStaff;
    const CellIndex last = state.bottomStaff * Tab::CellsPerStaff + Tab::CellsPerStaff - 1;
    for (CellIndex index = first; index <= last; ++index)
        drawCell(screen, state, document, index);
    screen.setColour(Colour::BrightWhite);
}
