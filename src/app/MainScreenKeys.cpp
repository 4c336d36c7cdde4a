#include "app/MainScreenKeys.h"

#include <string_view>

#include "app/Commands.h"
#include "app/OutputCommand.h"
#include "chords/ChordEntry.h"
#include "chords/ChordSolver.h"
#include "editor/ColumnEditing.h"
#include "editor/Editor.h"
#include "editor/Freestyle.h"
#include "editor/Navigation.h"
#include "editor/Selection.h"
#include "editor/TabEditing.h"
#include "editor/UndoCommand.h"
#include "files/WorkFiles.h"
#include "help/HelpPages.h"
#include "help/OptionsScreen.h"
#include "music/SoundSettings.h"
#include "sound/Playback.h"

namespace MainScreenKeys {
namespace {

// A fret digit or technique character goes straight into the cell.
template <char note>
void storeNote(Editor& editor)
{
    static constexpr char text[] = {note};
    TabEditing::storeAtCursor(editor, std::string_view(text, 1));
}

void eraseAndMoveOn(Editor& editor)
{
    TabEditing::eraseAtCursor(editor, TabEditing::AfterErase::MoveRight);
}

void eraseInPlace(Editor& editor)
{
    TabEditing::eraseAtCursor(editor, TabEditing::AfterErase::Stay);
}

void insertCopied(Editor& editor)
{
    ColumnEditing::insertColumns(editor, editor.copied);
}

constexpr Command commands[] = {
    // The global keys.
    {Key::Up, "Movement", Navigation::moveUp, true},
    {Key::Down, "Movement", Navigation::moveDown, true},
    {Key::Left, "Movement", Navigation::moveLeft, true},
    {Key::Right, "Movement", Navigation::moveRight, true},
    {Key::PageUp, "Jump backward 1 staff", Navigation::pageBack, true},
    {Key::PageDown, "Jump forward 1 staff", Navigation::pageForward, true},
    {Key::Home, "Jump to first note on that line", Navigation::jumpToFirstNote, true},
    {Key::End, "Jump to last note on that line", Navigation::jumpToLastNote, true},
    {Key::Delete, "", eraseInPlace, true},
    {Key::function(1), "", HelpPages::showHelp, true},
    {Key::function(2), "", HelpPages::showLegend, true},
    {Key::function(5), "", OptionsScreen::run, true},

    // Notes: fret digits and the techniques.
    {Key::of('0'), "", storeNote<'0'>},
    {Key::of('1'), "", storeNote<'1'>},
    {Key::of('2'), "", storeNote<'2'>},
    {Key::of('3'), "", storeNote<'3'>},
    {Key::of('4'), "", storeNote<'4'>},
    {Key::of('5'), "", storeNote<'5'>},
    {Key::of('6'), "", storeNote<'6'>},
    {Key::of('7'), "", storeNote<'7'>},
    {Key::of('8'), "", storeNote<'8'>},
    {Key::of('9'), "", storeNote<'9'>},
    {Key::of('~'), "Vibrato", storeNote<'~'>},
    {Key::of('b'), "'b' for bend, 'r' for release (ex. '4b6r4')", storeNote<'b'>},
    {Key::of('r'), "'b' for bend, 'r' for release (ex. '4b6r4')", storeNote<'r'>},
    {Key::of('t'), "'t' for pick-hand tap (ex. 't6' or place above #)", storeNote<'t'>},
    {Key::of('h'),
     "'h' for hammer-on ... 'p' for pull-off (ex. '4h6p4' play 4th hammer finger on 6th then pull of and let 4th "
     "ring out",
     storeNote<'h'>},
    {Key::of('p'),
     "'h' for hammer-on ... 'p' for pull-off (ex. '4h6p4' play 4th hammer finger on 6th then pull of and let 4th "
     "ring out",
     storeNote<'p'>},
    {Key::of('/'), "Slide up  (ex. '/6'  Slide finger up to 6th fret)", storeNote<'/'>},
    {Key::of('\\'), "Slide down (Opposite of slide up)", storeNote<'\\'>},
    {Key::of('x'), "Mute.. note played with part of hand resting on string", storeNote<'x'>},

    // Editing.
    {Key::of('|'), "Measure line - draws line down all six strings", TabEditing::drawMeasureLine},
    {Key::of(' '), "Erase note", eraseAndMoveOn},
    {Key::Backspace, "Erase back", TabEditing::eraseBack},
    {Key::Insert, "Insert column", ColumnEditing::insertColumn},
    {Key::of('D'), "Delete column", ColumnEditing::deleteColumn},
    {Key::of('a'), "Freestyle ASCII Edit - Allows any typable character", Freestyle::run},
    {Key::of('c'), "'Chord Mode' turns off automatic cursor advance", Commands::switchChordMode},
    {Key::of('u'), "Undo the last change", UndoCommand::undo},
    {Key::of('U'), "Redo it", UndoCommand::redo},
    {Key::of('v'),
     "Select columns: [LEFT] [RIGHT] [HOME] [END] extend it, [c] copy, [x] cut, [+] [-] transpose a semitone, "
     "[a] all staves (for [+] [-]), [ESC] done",
     Selection::start},
    {Key::of('i'), "Insert the copied columns at the cursor", insertCopied},
    {Key::of('k'), "Type a chord, low E first (x32010, 8 10 10 9 8 8)", ChordEntry::enterChord},

    // The chord tools.
    {Key::of('S'), "'Chord Solver' suggests possible chords from formations", ChordSolver::run},
    {Key::of('C'), "'Chord Maker' Loads chord from data file", Commands::chordMaker},

    // Music.
    {Key::of('T'),
     "Tuning: a name (drop d, dadgad, open g...) or six notes low to high (DADGBE, Eb Ab Db Gb Bb Eb), then "
     "'capo N'",
     SoundSettings::askTuning},
    {Key::of('M'), "Tempo in beats a minute, 20 to 400: a column is a 1/16", SoundSettings::askTempo},
    {Key::of('P'), "Play from the cursor column, any key stops", Playback::run},

    // Files, and the end.
    {Key::of('s'), "Save work to a .FRX file readable by FRETLY only", WorkFiles::save},
    {Key::of('l'), "Load a .FRX work file or a plain-text tab (.TAB, .TXT)", WorkFiles::load},
    {Key::of('o'),
     "Output work to ASCII tablature file. This file is in text format and can be edited using any text editor. "
     "If the filename you choose already exists you can add most recent work to the existing file.\n"
     ".tab or other: ASCII tab  .mid .midi: MIDI  .wav: audio .musicxml .xml: MusicXML",
     OutputCommand::run},
    {Key::of('e'), "Erase all", Commands::eraseAll},
    {Key::of('q'), "quit", Commands::quit},
};

}  // namespace

std::span<const Command> table()
{
    return commands;
}

}  // namespace MainScreenKeys
