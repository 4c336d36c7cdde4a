#include "app/Commands.h"

#include "app/StartUp.h"
#include "chords/ChordDatabase.h"
#include "chords/ChordMaker.h"
#include "chords/RegionSelection.h"
#include "core/ScreenGeometry.h"
#include "editor/Editor.h"
#include "editor/Prompt.h"
#include "editor/TabEditing.h"
#include "screen/Colour.h"

namespace Commands {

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

void eraseAll(Editor& editor)
{
    if (!Prompt::askYesNo(editor, "Lose all changes? (y/n)", true))
        return;
    TabEditing::clearTab(editor);
    resetEditor(editor);
}

void chordMaker(Editor& editor)
{
    const ChordMaker::Choice choice = ChordMaker::runChordMaker(editor);
    switch (choice.kind) {
    case ChordMaker::Choice::Kind::Cancelled:
        return;
    case ChordMaker::Choice::Kind::Chord:
        ChordMaker::insertChord(editor, choice.chord);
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

}  // namespace Commands
