#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <string>
#include <string_view>

// The 80 x 25 colour text screen: what the user sees, cell by cell. Every
// drawing operation writes into it and every read-back reads it; it knows
// nothing of terminals.
class TextScreen {
public:
    static constexpr int Rows = 25;
    static constexpr int Columns = 80;

    struct Cell {
        unsigned char byte = ' ';  // code page 437
        unsigned char colour = 7;  // 0..15, 16..31 blinking
        bool reverse = false;      // shown in reverse video: seen where blinking is not
        bool operator==(const Cell&) const = default;
    };

    TextScreen() { clear(); }

    // Blanks every cell and puts the cursor at row 1, column 1.
    void clear();
    // Rows 1..25, columns 1..80; a place off the screen is a fault of the
    // caller (debug builds stop on it, others stay at the nearest edge).
    void moveTo(int row, int column);
    void setColour(int colour);
    // Whether what is written from now on shows in reverse video.
    void setReverse(bool on) { reverse_ = on; }

    // Writes a UTF-8 text in the current colour; past column 80 it goes on in
    // the next row.
    void write(std::string_view utf8);
    // The same, then a line end: column 1 of the next row. The bottom row
    // never scrolls: the cursor stays on row 25.
    void writeLine(std::string_view utf8 = {});
    // Writes one code page 437 byte.
    void writeByte(unsigned char byte);

    // A place off the screen is a fault of the caller: debug builds stop on
    // it, others read the nearest cell on the screen.
    const Cell& at(int row, int column) const { return cells_[index(row, column)]; }
    unsigned char byteAt(int row, int column) const { return at(row, column).byte; }
    int colourAt(int row, int column) const { return at(row, column).colour; }
    bool reverseAt(int row, int column) const { return at(row, column).reverse; }

    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_; }
    int colour() const { return colour_; }
    bool reverse() const { return reverse_; }

    // The row as UTF-8, for tests and diagnostics.
    std::string rowText(int row) const;

private:
    static int index(int row, int column)
    {
        assert(row >= 1 && row <= Rows && column >= 1 && column <= Columns);
        return (std::clamp(row, 1, Rows) - 1) * Columns + (std::clamp(column, 1, Columns) - 1);
    }
    void newLine();

    std::array<Cell, Rows * Columns> cells_;
    int row_ = 1;
    int column_ = 1;
    int colour_ = 7;
    bool reverse_ = false;
};
