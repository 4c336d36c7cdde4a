#pragma once

// Where things stand on the 80 x 25 screen. Rows and columns count from 1.
// Every other file takes these places from here.
namespace Geometry {

// The two staff windows: six rows each, one per string, high E on top.
constexpr int topWindowRow = 1;     // rows 1..6 show the top staff
constexpr int bottomWindowRow = 9;  // rows 9..14 show the bottom staff
constexpr int windowRows = 6;
constexpr int topWindowLastRow = topWindowRow + windowRows - 1;        // 6
constexpr int bottomWindowLastRow = bottomWindowRow + windowRows - 1;  // 14

// The 68 cells of a string stand in columns 5..72, inside the borders at
// columns 4 and 73.
constexpr int firstCellColumn = 5;
constexpr int lastCellColumn = 72;
constexpr int leftBorderColumn = firstCellColumn - 1;   // 4
constexpr int rightBorderColumn = lastCellColumn + 1;   // 73
constexpr int staffNumberColumn = rightBorderColumn + 1;  // 74
constexpr int chordModeMarkColumn = 79;                 // on row 1
constexpr int labelColumn = 2;  // a string's name, its sharp or flat in column 3
constexpr int capoRow = topWindowLastRow + 1;  // between the windows, from the first cell column

// The box below the staves: the legend on the left and the command list
// on the right, whose last rows hold the Current File box.
constexpr int boxFirstRow = 15;
constexpr int commandsFirstRow = 16;
constexpr int commandsColumn = 35;
constexpr int currentFileRow = 19;
constexpr int currentFileColumn = 59;  // the name, inside the box's left side

// Commands write their questions and messages on this row.
constexpr int promptRow = 23;
// What a command step clears of the prompt row when it ends: wider than any
// message a command leaves there.
constexpr int promptStepWidth = 62;
// What the chord command clears when it ends: its questions, and the chord
// shown on the right of them.
constexpr int chordQuestionWidth = 39;
constexpr int chordShownColumn = 60;
constexpr int chordShownWidth = 17;

// The pop-up boxes cover rows 1..14, the staves' rows.
constexpr int popupFirstRow = 1;
constexpr int popupLastRow = bottomWindowLastRow;

constexpr bool inBottomWindow(int row)
{
    return row >= bottomWindowRow;
}

// The first row of the window that holds a cursor row.
constexpr int windowRowOf(int row)
{
    return inBottomWindow(row) ? bottomWindowRow : topWindowRow;
}

// The string (0 high E .. 5 low E) that a cursor row shows.
constexpr int stringOfRow(int row)
{
    return row - windowRowOf(row);
}

// The screen row of a string in the window whose first row is given.
constexpr int rowOfString(int windowRow, int string)
{
    return windowRow + string;
}

// Cell column 0..67 of a screen column 5..72, and back.
constexpr int cellColumnOf(int screenColumn)
{
    return screenColumn - firstCellColumn;
}

constexpr int screenColumnOf(int cellColumn)
{
    return cellColumn + firstCellColumn;
}

}  // namespace Geometry
