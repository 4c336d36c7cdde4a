#include "editor/CommandLoop.h"

#include <string>
#include <string_view>

#include "chords/ChordDatabase.h"
#include "chords/ChordMaker.h"
#include "chords/ChordSolver.h"
#include "chords/RegionSelection.h"
#include "core/CellIndex.h"
#include "editor/Editor.h"
#include "editor/Wait.h"
#include "files/TabOutput.h"
#include "files/WorkFiles.h"
#include "screen/CellDrawing.h"
#include "screen/Colour.h"

namespace CommandLoop {
namespace {

constexpr std::string_view enter = "\r";

// Fret digits and technique characters go straight into the cell.
bool isNote(std::string_view key)
{
    return key.size() == 1 && std::string_view("0123456789/\\~brhpxt").find(key[0]) != std::string_view::npos;
}

// Freestyle takes printable ASCII only, so that a cell never holds a control
// character or half of an extended key.
bool isTypable(std::string_view key)
{
    return key.size() == 1 && key[0] >= 32 && key[0] <= 126;
}

void writeBlanks(TextScreen& screen, int row, int column, int count)
{
    screen.moveTo(row, column);
    screen.write(std::string(count, ' '));
}

// Stores the key in the cell under the cursor, draws it, and moves on one
// column unless chord mode keeps the cursor put.
void storeAtCursor(Editor& editor, std::string_view key)
{
    const CellIndex index = cellIndexAtCursor(editor.state).index;
    editor.document[index] = key;
    drawCell(editor, index);
    if (!editor.state.chordMode && editor.state.cursorColumn < 72)
        ++editor.state.cursorColumn;
}

void freestyle(Editor& editor)
{
    editor.screen.moveTo(23, 1);
    editor.screen.writeLine("Type characters .... [Enter] when finished ");
    for (;;) {
        const std::string key = Wait::nextKey(editor);
        if (key == enter) {
            writeBlanks(editor.screen, 23, 1, 43);
            return;
        }
        if (isTypable(key))
            storeAtCursor(editor, key);
    }
}

void measureLine(Editor& editor)
{
    const CursorCell cell = cellIndexAtCursor(editor.state);
    const int firstRow = editor.state.cursorRow >= 9 ? 9 : 1;
    editor.screen.setColour(Colour::BrightWhite);
    for (int string = 0; string < Tab::Strings; ++string) {
        editor.document[Tab::cellIndex(cell.staff, string, cell.column)] = "|";
        editor.screen.moveTo(firstRow + string, editor.state.cursorColumn);
        editor.screen.writeLine("|");
    }
}

void switchChordMode(Editor& editor)
{
    TextScreen& screen = editor.screen;
    writeBlanks(screen, 1, 79, 1);
    editor.state.chordMode = !editor.state.chordMode;
    if (editor.state.chordMode) {
        screen.moveTo(1, 79);
        screen.setColour(Colour::Brown);
        screen.write("C");
        screen.setColour(Colour::BrightWhite);
    }
}

// Asks the question on the prompt row; true unless the answer is "n". Only
// "y", "n" and Enter answer it.
bool confirmed(Editor& editor, std::string_view question)
{
    editor.screen.moveTo(23, 1);
    editor.screen.writeLine(question);
    std::string key;
    do
        key = Wait::nextKey(editor);
    while (key != "y" && key != "n" && key != enter);
    writeBlanks(editor.screen, 23, 1, 23);
    return key != "n";
}

void quit(Editor& editor)
{
    if (!confirmed(editor, "Lose all changes? (y/n) "))
        return;
    editor.screen.clear();
    editor.quitRequested = true;
}

void eraseAll(Editor& editor)
{
    if (confirmed(editor, "Lose all changes? (y/n)"))
        editor.state.restartRequested = true;
}

// Inserts a chord picked from the database, or else offers the cursor
// column to be stored as a new chord.
void chordCommand(Editor& editor)
{
    std::string name;
    std::string shape;
    ChordMaker::runChordMaker(editor, name, shape);
    if (editor.state.chordSelection > 0 && editor.state.chordSelection < 2000) {
        ChordMaker::insertChord(editor, shape);
    } else {
        if (editor.state.escPressed)
            return;
        const auto column = RegionSelection::selectChordColumn(editor);
        if (editor.state.escPressed || !column)
            return;
        ChordDatabase::writeChordFromTab(editor, *column);
    }
    writeBlanks(editor.screen, 23, 1, 39);
    writeBlanks(editor.screen, 23, 60, 17);
    editor.screen.setColour(Colour::BrightWhite);
    editor.state.chordSelection = 0;
}

void carryOut(Editor& editor, const std::string& key)
{
    if (isNote(key)) {
        storeAtCursor(editor, key);
        editor.screen.setColour(Colour::BrightWhite);
        return;
    }
    if (key.size() != 1)
        return;
    switch (key[0]) {
    case 'a': freestyle(editor); break;
    case '|': measureLine(editor); break;
    case ' ': eraseAtCursor(editor, key); break;
    case 'c': switchChordMode(editor); break;
    case 'S': ChordSolver::run(editor); break;
    case 'C': chordCommand(editor); break;
    case 'q': quit(editor); break;
    case 'e': eraseAll(editor); break;
    case 's': WorkFiles::save(editor); break;
    case 'l': WorkFiles::load(editor); break;
    case 'o': TabOutput::run(editor); break;
    default: break;
    }
}

}  // namespace

void step(Editor& editor)
{
    editor.traps.holdAll();
    std::string key;
    if (editor.state.fileOpKind == 0)
        key = Wait::readKey(editor);
    editor.keyboard.markCommandStart();
    if (!key.empty())
        carryOut(editor, key);
    editor.state.escPressed = false;
    writeBlanks(editor.screen, 23, 1, 62);
}

}  // namespace CommandLoop
