#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "core/StaffLines.h"
#include "core/TabDocument.h"

// What the cells of a staff mean: the one reading of the tab that playback,
// the music files, transposition, the chord tools and editing all ask.
//
// A column whose six cells all hold "|" is a measure line. Each string is
// then read in runs: the cells between an empty cell (or "-"), a "|" and
// the staff's edges. A run is notes when every cell of it holds one digit
// or one technique (h p b r t x / \ ~); any other cell (a letter of no
// technique, a blank, a dot, a cell of two characters) makes the whole run
// text: "Verse 1", "Chorus x2", "P.M.". Text is shown and kept, never
// played, transposed or read as a chord.
//
// In a run of notes, digits side by side are read two at a time, each two
// one fret at the column of the first: "1" "2" is fret 12, "1" "2" "3" is
// 12 and then 3. A "|" where the other strings hold no "|" is a bar of its
// string only.
namespace StaffReading {

// The frets a guitar has: 0 (the open string) to this.
constexpr int highestFret = 24;

enum class Kind : std::uint8_t {
    Empty,
    Fret,         // the first (or only) digit of a fret
    SecondDigit,  // the second digit of the fret in the cell before
    Mark,         // a technique
    Bar,          // "|" of this string alone
    MeasureLine,  // "|" of a measure line
    Text,
};

struct Meaning {
    Kind kind = Kind::Empty;
    char mark = 0;            // Mark: its character
    std::uint8_t fret = 0;    // Fret: its number, 0..99
    std::uint8_t digits = 0;  // Fret: 1 or 2

    bool operator==(const Meaning&) const = default;
};

struct Options {
    // How many columns a fret may take: 2, two digits side by side are one
    // fret; 1, every digit is a fret of its own (the Chord Solver's
    // tolerance 1).
    int fretColumns = 2;
};

// A staff read, cell by cell.
struct Staff {
    std::array<Meaning, Tab::CellsPerStaff> cells{};  // string * 68 + column
    int width = 0;                                    // the columns read, at most 68

    const Meaning& at(int string, int column) const { return cells[string * Tab::Columns + column]; }
    bool isMeasureLine(int column) const { return at(0, column).kind == Kind::MeasureLine; }
};

// The six strings' cells, string 0 (high E) first, of one width.
using Lines = std::array<std::span<const TabCell>, Tab::Strings>;

Staff read(const Lines& lines, Options options = {});
Staff read(const StaffLines& lines, Options options = {});
Staff read(const TabDocument& document, int staff, Options options = {});

bool isMeasureLine(const TabDocument& document, int staff, int column);

// The fret a chord tool reads on each string (0 high E .. 5 low E) at a
// column, with its tolerance 1..3: the columns it reads (1 the column, 2
// also the next, 3 also the one before) and how many columns a fret may
// take (1 for tolerance 1, else 2). Of the frets with a digit in those
// columns, the one at the column is read, else the one before, else the
// one after. Nothing where a string has none.
std::array<std::optional<int>, Tab::Strings> fretsAt(const TabDocument& document, int staff, int column,
                                                     int tolerance);

}  // namespace StaffReading
