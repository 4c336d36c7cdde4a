#include "chords/ChordMaker.h"

#include <optional>
#include <string>
#include <vector>

#include "chords/ChordDatabase.h"
#include "chords/ChordMakerBox.h"
#include "chords/ChordMakerSlots.h"
#include "core/Failure.h"
#include "editor/Drawing.h"
#include "editor/Editor.h"
#include "editor/Prompt.h"
#include "editor/Wait.h"
#include "screen/Colour.h"

namespace ChordMaker {
namespace {

constexpr GlobalKey arrows[] = {GlobalKey::Up, GlobalKey::Left, GlobalKey::Right, GlobalKey::Down};

enum class Outcome { Chosen, Add, Cancelled, Removed };

// While the list is shown the arrows move its selection, not the cursor.
struct ArrowsOnTheList {
    ArrowsOnTheList(KeyTraps& traps, SlotSelection& selection)
        : up(traps, GlobalKey::Up, [&selection](Editor&) { selection.up(); }),
          left(traps, GlobalKey::Left, [&selection](Editor&) { selection.left(); }),
          right(traps, GlobalKey::Right, [&selection](Editor&) { selection.right(); }),
          down(traps, GlobalKey::Down, [&selection](Editor&) { selection.down(); })
    {
    }
    KeyRebinding up, left, right, down;
};

void holdArrows(KeyTraps& traps)
{
    for (GlobalKey key : arrows)
        traps.hold(key);
}

void switchArrowsOn(KeyTraps& traps)
{
    for (GlobalKey key : arrows)
        traps.switchOn(key);
}

// Draws the box and the names; the chords stored, as listed.
std::vector<ChordRecord> open(Editor& editor)
{
    drawBox(editor.screen);
    std::vector<ChordRecord> chords = ChordDatabase::readChords(editor);
    std::vector<std::string> names;
    for (const ChordRecord& chord : chords)
        names.push_back(chord.name);
    drawNames(editor.screen, names);
    editor.traps.switchOn(GlobalKey::Escape);
    return chords;
}

// One flicker of the marker on the selected slot. The arrows are held while
// it is shown, so that it is always erased where it was drawn; presses made
// meanwhile move the selection as soon as it is gone.
void flickerMarker(Editor& editor, int slot)
{
    holdArrows(editor.traps);
    drawMarker(editor.screen, slot);
    Wait::until(editor, editor.terminal.now() + markerShown);
    eraseMarker(editor.screen, slot);
    switchArrowsOn(editor.traps);
}

// A key typed during the flicker, or during the hidden half that follows;
// nothing when none came or Escape ended it.
std::optional<KeyEvent> keyAfterFlicker(Editor& editor)
{
    std::optional<KeyEvent> key = Wait::readKey(editor);
    if (!key && !editor.state.escPressed && Wait::until(editor, editor.terminal.now() + markerHidden))
        key = Wait::readKey(editor);
    return key;
}

// "Are You Sure?": "n" leaves the browser, "y" or Enter removes the chord.
Outcome removal(Editor& editor, int slot, const ChordRecord& shown)
{
    editor.screen.setColour(Colour::BrightWhite);
    Prompt::show(editor, "Are You Sure? (y/n)");
    if (Prompt::waitForOneOf(editor, {Key::of('y'), Key::of('n'), Key::Enter}) == Key::of('n'))
        return Outcome::Cancelled;
    ChordDatabase::removeChord(editor, slot, shown);
    return Outcome::Removed;
}

Outcome browse(Editor& editor, const std::vector<ChordRecord>& chords, SlotSelection& selection, ChordRecord& chosen)
{
    const int stored = static_cast<int>(chords.size());
    const int shown = shownChords(stored);
    for (;;) {
        flickerMarker(editor, selection.settle(shown));
        const std::optional<KeyEvent> key = keyAfterFlicker(editor);
        if (editor.state.escPressed)
            return Outcome::Cancelled;
        // The slot selected as the key was typed, arrows pressed before it
        // included.
        const int slot = selection.settle(shown);
        if (key == Key::of('d') && stored > 1 && slot != addEntry)
            return removal(editor, slot, chords[static_cast<std::size_t>(slot - 1)]);
        if (key != Key::Enter)
            continue;
        if (slot != addEntry) {
            // The chord as shown, whatever another editor has done since.
            chosen = chords[static_cast<std::size_t>(slot - 1)];
            return Outcome::Chosen;
        }
        // A chord added now could never be shown.
        if (stored >= chordSlots) {
            Prompt::show(editor, "Chord library full (109)");
            continue;
        }
        return Outcome::Add;
    }
}

void close(Editor& editor)
{
    editor.traps.switchAllOff();
    redrawEditorScreen(editor);
    editor.traps.switchEditorKeysOn();
    editor.traps.switchOff(GlobalKey::Escape);
}

}  // namespace

Choice runChordMaker(Editor& editor)
{
    editor.traps.switchOff(GlobalKey::F1);
    editor.traps.switchOff(GlobalKey::F2);
    SlotSelection selection;
    const ArrowsOnTheList arrowsOnTheList(editor.traps, selection);
    switchArrowsOn(editor.traps);
    Choice choice;
    Outcome outcome;
    do {
        selection = SlotSelection();
        outcome = browse(editor, open(editor), selection, choice.chord);
    } while (outcome == Outcome::Removed);
    choice.kind = outcome == Outcome::Chosen ? Choice::Kind::Chord
                  : outcome == Outcome::Add  ? Choice::Kind::Add
                                             : Choice::Kind::Cancelled;
    close(editor);
    return choice;
}

}  // namespace ChordMaker
