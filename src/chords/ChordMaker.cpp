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
#include "editor/KeyTable.h"
#include "editor/Prompt.h"
#include "editor/Wait.h"
#include "files/WrittenReport.h"
#include "screen/Colour.h"

namespace ChordMaker {
namespace {

enum class Outcome { Chosen, Add, Cancelled, Removed };

// The list's keys; every other key is ignored while it is shown. The
// arrows are the list's, not the cursor's.
enum class ListAction { Up, Down, Left, Right, Take, Remove, Leave };
struct ListKey {
    KeyEvent key;
    ListAction action;
};
constexpr ListKey keys[] = {
    {Key::Up, ListAction::Up},       {Key::Down, ListAction::Down},       {Key::Left, ListAction::Left},
    {Key::Right, ListAction::Right}, {Key::Enter, ListAction::Take},      {Key::of('d'), ListAction::Remove},
    {Key::Escape, ListAction::Leave},
};

bool isOwn(const KeyEvent& key)
{
    return KeyTable::find(keys, key) != nullptr;
}

// Draws the box and the names; the chords stored, as listed.
std::vector<ChordRecord> open(Editor& editor)
{
    drawBox(editor.screen);
    editor.boxShown = true;
    std::vector<ChordRecord> chords = ChordDatabase::readChords(editor);
    std::vector<std::string> names;
    for (const ChordRecord& chord : chords)
        names.push_back(chord.name);
    drawNames(editor.screen, names);
    return chords;
}

// One flicker of the marker on the selected slot, cut short by a key
// press. Keys are acted on only once it is erased, so that it is always
// erased where it was drawn.
void flickerMarker(Editor& editor, int slot)
{
    drawMarker(editor.screen, slot);
    Wait::until(editor, editor.terminal.now() + markerShown);
    eraseMarker(editor.screen, slot);
}

// "Are You Sure?": "n" leaves the browser, "y" or Enter removes the chord.
Outcome removal(Editor& editor, int slot, const ChordRecord& shown)
{
    editor.screen.setColour(Colour::BrightWhite);
    Prompt::show(editor, "Are You Sure? (y/n)");
    if (Prompt::waitForOneOf(editor, {Key::of('y'), Key::of('n'), Key::Enter}) == Key::of('n'))
        return Outcome::Cancelled;
    const FileSystem::Written written = ChordDatabase::removeChord(editor, slot, shown);
    WrittenReport::showUnconfirmed(editor, "Chord " + shown.name + " removed", written, Prompt::AfterMessage::Nothing);
    return Outcome::Removed;
}

// The list, open: the keys typed act in their order. Nothing while the
// list stays.
class Browsing {
public:
    Browsing(Editor& editor, const std::vector<ChordRecord>& chords, SlotSelection& selection, ChordRecord& chosen)
        : editor_(editor), chords_(chords), selection_(selection), chosen_(chosen)
    {
    }

    std::optional<Outcome> actOnKeysTyped()
    {
        while (const std::optional<KeyEvent> key = Wait::keyNow(editor_, isOwn)) {
            if (const ListKey* bound = KeyTable::find(keys, *key))
                if (const std::optional<Outcome> outcome = act(bound->action))
                    return outcome;
        }
        return std::nullopt;
    }

    int selected() { return selection_.settle(shown()); }

private:
    int stored() const { return static_cast<int>(chords_.size()); }
    int shown() const { return shownChords(stored()); }

    // Enter and "d" act on the slot selected as they were typed, the arrows
    // typed before them included.
    std::optional<Outcome> act(ListAction action)
    {
        switch (action) {
        case ListAction::Up: selection_.up(); break;
        case ListAction::Down: selection_.down(); break;
        case ListAction::Left: selection_.left(); break;
        case ListAction::Right: selection_.right(); break;
        case ListAction::Leave: return Outcome::Cancelled;
        case ListAction::Remove: {
            const int slot = selected();
            if (stored() > 1 && slot != addEntry)
                return removal(editor_, slot, chords_[static_cast<std::size_t>(slot - 1)]);
            break;
        }
        case ListAction::Take: return take();
        }
        return std::nullopt;
    }

    std::optional<Outcome> take()
    {
        const int slot = selected();
        if (slot != addEntry) {
            // The chord as shown, whatever another editor has done since.
            chosen_ = chords_[static_cast<std::size_t>(slot - 1)];
            return Outcome::Chosen;
        }
        // A chord added now could never be shown.
        if (stored() >= chordSlots) {
            Prompt::show(editor_, "Chord library full (109)");
            return std::nullopt;
        }
        return Outcome::Add;
    }

    Editor& editor_;
    const std::vector<ChordRecord>& chords_;
    SlotSelection& selection_;
    ChordRecord& chosen_;
};

// The marker flickers, shown then hidden; the keys typed meanwhile act as
// soon as it is gone.
Outcome browse(Editor& editor, const std::vector<ChordRecord>& chords, SlotSelection& selection, ChordRecord& chosen)
{
    Browsing browsing(editor, chords, selection, chosen);
    for (;;) {
        flickerMarker(editor, browsing.selected());
        if (const std::optional<Outcome> outcome = browsing.actOnKeysTyped())
            return *outcome;
        if (Wait::until(editor, editor.terminal.now() + markerHidden))
            if (const std::optional<Outcome> outcome = browsing.actOnKeysTyped())
                return *outcome;
    }
}

void close(Editor& editor)
{
    redrawEditorScreen(editor);
}

}  // namespace

Choice runChordMaker(Editor& editor)
{
    SlotSelection selection;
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
