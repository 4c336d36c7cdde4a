/*
 * Decides whether a press belongs to a global key and in which order waiting handlers run. A press
 * is matched against a constant table; if its key is on or held, the press is marked in that key's
 * slot, and takeRunnable later hands out the waiting key with the lowest number. Numbers come from
 * one running count and are given when a key becomes both on and remembered.
 */
#include "editor/KeyTraps.h"

namespace {

// How a press is recognised as a global key: by scan code, and for all but
// the function keys by the exact modifier flags.
struct KeyDefinition {
    GlobalKey key;
    unsigned char scanCode;
    bool anyModifiers;
    unsigned char modifiers;
};

// Row k is the definition of GlobalKey k.
constexpr std::array definitions = {
    KeyDefinition{GlobalKey::F1, ScanCode::F1, true, 0},
    KeyDefinition{GlobalKey::F2, ScanCode::F2, true, 0},
    KeyDefinition{GlobalKey::F5, ScanCode::F5, true, 0},
    KeyDefinition{GlobalKey::Up, ScanCode::Up, false, Modifier::CursorBlock},
    KeyDefinition{GlobalKey::Left, ScanCode::Left, false, Modifier::CursorBlock},
    KeyDefinition{GlobalKey::Right, ScanCode::Right, false, Modifier::CursorBlock},
    KeyDefinition{GlobalKey::Down, ScanCode::Down, false, Modifier::CursorBlock},
    KeyDefinition{GlobalKey::PageDown, ScanCode::PageDown, false, Modifier::CursorBlock},
    KeyDefinition{GlobalKey::PageUp, ScanCode::PageUp, false, Modifier::CursorBlock},
    KeyDefinition{GlobalKey::Escape, ScanCode::Escape, false, 0},
    KeyDefinition{GlobalKey::Home, ScanCode::Home, false, Modifier::CursorBlock},
    KeyDefinition{GlobalKey::End, ScanCode::End, false, Modifier::CursorBlock},
    KeyDefinition{GlobalKey::Delete, ScanCode::Delete, false, Modifier::CursorBlock},
};

// Checked at compile time because globalKeyOf turns a row number straight into a GlobalKey; a row
// out of place would run another key's handler.
constexpr bool rowsInKeyOrder()
{
    for (std::size_t k = 0; k < definitions.size(); ++k)
        if (definitions[k].key != static_cast<GlobalKey>(k))
            return false;
    return true;
}

static_assert(definitions.size() == globalKeyCount, "one definition for every global key");
static_assert(rowsInKeyOrder(), "the definition of GlobalKey k is row k");

std::optional<GlobalKey> globalKeyOf(const KeyEvent& press)
{
    for (int k = 0; k < globalKeyCount; ++k) {
        const KeyDefinition& d = definitions[k];
        if (press.scanCode == d.scanCode && (d.anyModifiers || press.modifiers == d.modifiers))
            return static_cast<GlobalKey>(k);
    }
    return std::nullopt;
}

constexpr GlobalKey editorKeys[] = {
    GlobalKey::Up,   GlobalKey::Left, GlobalKey::Right,  GlobalKey::Down,
    GlobalKey::PageDown, GlobalKey::PageUp, GlobalKey::Home, GlobalKey::End,
    GlobalKey::Delete, GlobalKey::F1, GlobalKey::F2, GlobalKey::F5,
};

}  // namespace

void KeyTraps::reset()
{
    // The running count goes on, since only the order of the numbers matters.
    traps_.fill(Trap{});
}

void KeyTraps::attach(GlobalKey key, KeyHandler handler)
{
    trap(key).handler = std::move(handler);
}

void KeyTraps::switchOn(GlobalKey key)
{
    Trap& t = trap(key);
    // A key already on keeps its number; a new one would put its waiting press behind later ones.
    if (t.state == KeyState::On)
        return;
    t.state = KeyState::On;
    // A press made while the key was held joins the queue now: with Up held and pressed, then Down
    // pressed while on as number 7, switching Up on gives it 8, so Down runs first.
    if (t.remembered)
        t.runnableSince = runnableCount_++;
}

void KeyTraps::switchOff(GlobalKey key)
{
    trap(key).state = KeyState::Off;
    // Forgetting the press here means that switching off and then holding leaves a held key with
    // nothing waiting.
    trap(key).remembered = false;
}

void KeyTraps::hold(GlobalKey key)
{
    // A remembered press stays, but takeRunnable passes over it until the key is on again.
    trap(key).state = KeyState::Held;
}

void KeyTraps::holdAll()
{
    for (Trap& t : traps_)
        t.state = KeyState::Held;
}

void KeyTraps::switchAllOff()
{
    for (int k = 0; k < globalKeyCount; ++k)
        switchOff(static_cast<GlobalKey>(k));
}

void KeyTraps::switchEditorKeysOn()
{
    for (GlobalKey key : editorKeys)
        switchOn(key);
}

bool KeyTraps::take(const KeyEvent& press)
{
    const std::optional<GlobalKey> key = globalKeyOf(press);
    if (!key)
        return false;
    Trap& t = trap(*key);
    if (t.state == KeyState::Off)
        return false;
    // A second press before the handler has run keeps the first one's place, and the two count as
    // one.
    if (t.state == KeyState::On && !t.remembered)
        t.runnableSince = runnableCount_++;
    t.remembered = true;
    return true;
}

std::optional<GlobalKey> KeyTraps::takeRunnable()
{
    std::optional<GlobalKey> next;
    for (int k = 0; k < globalKeyCount; ++k) {
        const Trap& t = traps_[k];
        if (t.state == KeyState::On && t.remembered &&
            (!next || t.runnableSince < trap(*next).runnableSince))
            next = static_cast<GlobalKey>(k);
    }
    if (next)
        trap(*next).remembered = false;
    return next;
}
