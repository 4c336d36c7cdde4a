#pragma once

#include <initializer_list>
#include <string_view>

class TextScreen;

// The box that the pop-up screens (help, options, Chord Solver, Chord Maker)
// draw over rows 1..14: a title row, rows of frame, a 66-character field
// and frame, and a bottom row. Each row is written from column 1 and ends
// with a line end; the frame is magenta.
namespace PopupBox {

constexpr int fieldWidth = 66;
constexpr int fieldColumn = 6;  // the field's first column

// A piece of a field in its colour.
struct Piece {
    int colour;
    std::string_view text;
};

// "   ╔══" + title, "═" up to the right end, then `rightTitle` and "══" when
// given, "╗  ". Titles are UTF-8 as shown.
void titleRow(TextScreen& screen, std::string_view title, std::string_view rightTitle = {});

// "   ║ ", the pieces (filled with blanks in the last piece's colour to the
// field's 66 characters), "║  ".
void fieldRow(TextScreen& screen, std::initializer_list<Piece> pieces);
void fieldRow(TextScreen& screen, int colour, std::string_view text);

// "   ╚", "═" to the right end, "╝  ".
void bottomRow(TextScreen& screen);

}  // namespace PopupBox
