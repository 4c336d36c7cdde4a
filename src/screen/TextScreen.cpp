/*
 * Keeps the screen as an array of cells with a cursor, colour and reverse flag that each write
 * uses; UTF-8 is turned into code page 437 bytes first, so one shown character fills one cell.
 */
#include "screen/TextScreen.h"

#include <algorithm>
#include <cassert>

#include "screen/Cp437.h"

void TextScreen::clear()
{
    // The current colour and reverse flag stay as they were.
    cells_.fill(Cell{});
    row_ = 1;
    column_ = 1;
}

void TextScreen::moveTo(int row, int column)
{
    assert(row >= 1 && row <= Rows && column >= 1 && column <= Columns);
    row_ = std::clamp(row, 1, Rows);
    column_ = std::clamp(column, 1, Columns);
}

void TextScreen::setColour(int colour)
{
    colour_ = colour & 31;
}

void TextScreen::write(std::string_view utf8)
{
    for (char byte : Cp437::fromUtf8(utf8))
        writeByte(static_cast<unsigned char>(byte));
}

void TextScreen::writeLine(std::string_view utf8)
{
    write(utf8);
    newLine();
}

void TextScreen::writeByte(unsigned char byte)
{
    cells_[index(row_, column_)] = Cell{byte, static_cast<unsigned char>(colour_), reverse_};
    // Filling column 80 moves on at once; on row 25 that means back to its column 1.
    if (++column_ > Columns)
        newLine();
}

void TextScreen::newLine()
{
    column_ = 1;
    row_ = std::min(row_ + 1, Rows);
}

std::string TextScreen::rowText(int row) const
{
    std::string bytes;
    for (int column = 1; column <= Columns; ++column)
        bytes += static_cast<char>(byteAt(row, column));
    return Cp437::toUtf8(bytes);
}
