#include "chords/ChordMaker.h"

#include <string>
#include <string_view>
#include <utility>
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

constexpr std::string_view enter = "\r";
constexpr GlobalKey arrows[] = {GlobalKey::Up, GlobalKey::Left, GlobalKey::Right, GlobalKey::Down};

enum class Outcome { Chosen, Add, Cancelled, Removed };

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

// Draws the box and the names and starts on the first slot; the chords
// stored, as listed.
std::vector<ChordRecord> open(Editor& editor)
{
    drawBox(editor.screen);
    std::vector<ChordRecord> chords = ChordDatabase::readChords(editor);
    std::vector<std::string> names;
    for (const ChordRecord& chord : chords)
        names.push_back(chord.name);
    drawNames(editor.screen, names);
    editor.traps.switchOn(GlobalKey::Escape);
    editor.state.chordSelection = 1;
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
// the empty text when none came or Escape ended it.
std::string keyAfterFlicker(Editor& editor)
{
    std::string key = Wait::readKey(editor);
    if (key.empty() && !editor.state.escPressed && Wait::until(editor, editor.terminal.now() + markerHidden))
        key = Wait::readKey(editor);
    return key;
}

// "Are You Sure?": "n" leaves the browser, "y" or Enter removes the chord
// shown.
Outcome removal(Editor& editor, int slot, const ChordRecord& shown)
{
    editor.screen.setColour(Colour::BrightWhite);
    Prompt::show(editor, "Are You Sure? (y/n)");
    if (Prompt::waitForOneOf(editor, {"y", "n", enter}) == "n")
        return Outcome::Cancelled;
    ChordDatabase::removeChord(editor, slot, shown);
    return Outcome::Removed;
}

Outcome browse(Editor& editor, const std::vector<ChordRecord>& chords, std::string& name, std::string& shape)
{
    EditorState& state = editor.state;
    const int stored = static_cast<int>(chords.size());
    const int shown = shownChords(stored);
    for (;;) {
        state.chordSelection = normaliseSelection(state.chordSelection, shown);
        flickerMarker(editor, state.chordSelection);
        const std::string key = keyAfterFlicker(editor);
        if (state.escPressed)
            return Outcome::Cancelled;
        // The slot selected as the key was typed, arrows pressed before it
        // included.
        state.chordSelection = normaliseSelection(state.chordSelection, shown);
        const int slot = state.chordSelection;
        if (key == "d" && stored > 1 && slot != addEntry)
            return removal(editor, slot, chords[static_cast<std::size_t>(slot - 1)]);
        if (key != enter)
            continue;
        if (slot != addEntry) {
            // The chord as shown, whatever another editor has done since.
            const ChordRecord& chord = chords[static_cast<std::size_t>(slot - 1)];
            name = chord.name;
            shape = chord.shape;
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

void runChordMaker(Editor& editor, std::string& name, std::string& shape)
{
    EditorState& state = editor.state;
    editor.traps.switchOff(GlobalKey::F1);
    editor.traps.switchOff(GlobalKey::F2);
    switchArrowsOn(editor.traps);
    Outcome outcome;
    try {
        do
            outcome = browse(editor, open(editor), name, shape);
        while (outcome == Outcome::Removed);
    } catch (const Failure&) {
        // After a failed read or removal the arrows move the cursor again.
        state.chordSelection = 0;
        throw;
    }
    if (outcome != Outcome::Chosen)
        state.chordSelection = 0;
    if (outcome == Outcome::Cancelled)
        state.escPressed = true;
    close(editor);
}

}  // namespace ChordMaker
