#include "app/CommandLoop.h"

#include <optional>
#include <string_view>

#include "app/OutputCommand.h"
#include "app/StartUp.h"
#include "chords/ChordDatabase.h"
#include "chords/ChordEntry.h"
#include "chords/ChordMaker.h"
#include "chords/ChordSolver.h"
#include "chords/RegionSelection.h"
#include "core/ScreenGeometry.h"
#include "editor/ColumnEditing.h"
#include "editor/Editor.h"
#include "editor/Prompt.h"
#include "editor/Selection.h"
#include "editor/TabEditing.h"
#include "editor/UndoCommand.h"
#include "editor/Wait.h"
#include "files/WorkFiles.h"
#include "music/SoundSettings.h"
#include "screen/Colour.h"
#include "seam/KeyEvent.h"
#include "sound/Playback.h"

namespace CommandLoop {
namespace {

// Fret digits and technique characters go straight into the cell.
bool isNote(const KeyEvent& key)
{
    return key.typed() != 0 && std::string_view("0123456789/\\~brhpxt").find(key.typed()) != std::string_view::npos;
}

constexpr std::string_view freestyleHint = "Type characters .... [Enter] when finished ";

void freestyle(Editor& editor)
{
    Prompt::show(editor, freestyleHint);
    for (;;) {
        const KeyEvent key = Wait::nextKey(editor);
        if (key == Key::Enter) {
            Prompt::blank(editor, static_cast<int>(freestyleHint.size()));
            return;
        }
        // Printable characters only, so that a cell never holds a control
        // character.
        if (const char typed = key.typed())
            TabEditing::storeAtCursor(editor, std::string_view(&typed, 1));
    }
}

void switchChordMode(Editor& editor)
{
    TextScreen& screen = editor.screen;
    screen.moveTo(Geometry::topWindowRow, Geometry::chordModeMarkColumn);
    screen.write(" ");
    editor.state.chordMode = !editor.state.chordMode;
    if (editor.state.chordMode) {
        screen.moveTo(Geometry::topWindowRow, Geometry::chordModeMarkColumn);
        screen.setColour(Colour::Brown);
        screen.write("C");
        screen.setColour(Colour::BrightWhite);
    }
}

void quit(Editor& editor)
{
    if (!Prompt::askYesNo(editor, "Lose all changes? (y/n) ", true))
        return;
    editor.screen.clear();
    editor.quitRequested = true;
}

// The cells are emptied as one change that undo can take back; everything
// else goes back to its start value.
void eraseAll(Editor& editor)
{
    if (!Prompt::askYesNo(editor, "Lose all changes? (y/n)", true))
        return;
    TabEditing::clearTab(editor);
    resetEditor(editor);
}

// Inserts a chord picked from the database, or else offers the cursor
// column to be stored as a new chord.
void chordCommand(Editor& editor)
{
    const ChordMaker::Choice choice = ChordMaker::runChordMaker(editor);
    switch (choice.kind) {
    case ChordMaker::Choice::Kind::Cancelled:
        return;
    case ChordMaker::Choice::Kind::Chord:
        ChordMaker::insertChord(editor, choice.chord.shape);
        break;
    case ChordMaker::Choice::Kind::Add:
        const auto column = RegionSelection::selectChordColumn(editor);
        if (!column)
            return;
        ChordDatabase::writeChordFromTab(editor, *column);
        break;
    }
    Prompt::blank(editor, Geometry::chordQuestionWidth);
    Prompt::blank(editor, Geometry::chordShownWidth, Geometry::chordShownColumn);
    editor.screen.setColour(Colour::BrightWhite);
}

// The keys of a selection; false for any other key, which ends it.
bool selectionCommand(Editor& editor, const KeyEvent& key)
{
    switch (key.typed()) {
    case 'v': Selection::end(editor); return true;
    case 'c': Selection::copy(editor); return true;
    case 'x': Selection::cut(editor); return true;
    case '+': Selection::transpose(editor, 1); return true;
    case '-': Selection::transpose(editor, -1); return true;
    case 'a': Selection::extendToAllStaves(editor); return true;
    default: return false;
    }
}

void carryOut(Editor& editor, const KeyEvent& key)
{
    if (Selection::isActive(editor)) {
        if (selectionCommand(editor, key))
            return;
        Selection::end(editor);
    }
    if (isNote(key)) {
        const char note = key.typed();
        TabEditing::storeAtCursor(editor, std::string_view(&note, 1));
        editor.screen.setColour(Colour::BrightWhite);
        return;
    }
    if (key == Key::Insert) {
        ColumnEditing::insertColumn(editor);
        return;
    }
    if (key == Key::Backspace) {
        TabEditing::eraseBack(editor);
        return;
    }
    switch (key.typed()) {
    case 'a': freestyle(editor); break;
    case '|': TabEditing::drawMeasureLine(editor); break;
    case ' ': TabEditing::eraseAtCursor(editor, " "); break;
    case 'D': ColumnEditing::deleteColumn(editor); break;
    case 'v': Selection::start(editor); break;
    case 'i': ColumnEditing::insertColumns(editor, editor.copied); break;
    case 'k': ChordEntry::enterChord(editor); break;
    case 'u': UndoCommand::undo(editor); break;
    case 'U': UndoCommand::redo(editor); break;
    case 'c': switchChordMode(editor); break;
    case 'S': ChordSolver::run(editor); break;
    case 'C': chordCommand(editor); break;
    case 'q': quit(editor); break;
    case 'e': eraseAll(editor); break;
    case 's': WorkFiles::save(editor); break;
    case 'l': WorkFiles::load(editor); break;
    case 'o': OutputCommand::run(editor); break;
    case 'T': SoundSettings::askTuning(editor); break;
    case 'M': SoundSettings::askTempo(editor); break;
    case 'P': Playback::run(editor); break;
    default: break;
    }
}

}  // namespace

void step(Editor& editor)
{
    // An Escape acted on between commands (a tool left it on) is no answer
    // to this command's screens.
    editor.state.escPressed = false;
    editor.traps.holdAll();
    const std::optional<KeyEvent> key = Wait::readKey(editor);
    editor.keyboard.markCommandStart();
    if (key)
        carryOut(editor, *key);
    editor.state.escPressed = false;
    Prompt::blank(editor, Geometry::promptStepWidth);
    if (Selection::isActive(editor))
        Selection::showKeys(editor);
}

}  // namespace CommandLoop
