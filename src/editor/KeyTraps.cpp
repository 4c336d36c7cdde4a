/*
 * Sorts presses between the running code and the handlers of global keys, remembering at most one
 * press for each key. A press goes through take, which claims it unless its key is off;
 * takeRunnable later hands out the key that is due and leaves running its handler to the caller.
 * Order comes from one shared counter: a key draws a number when it becomes both on and
 * remembered, and the lowest number goes first.
 */
#include "editor/KeyTraps.h"

namespace {

// How a press is recognised as a global key: by its code, and for all but
// the function keys with no modifier held.
struct KeyDefinition {
    GlobalKey key;
    KeyCode code;
    bool anyModifiers;
};

// Row k is the definition of GlobalKey k.
constexpr std::array definitions = {
    KeyDefinition{GlobalKey::F1, KeyCode::F1, true},
    KeyDefinition{GlobalKey::F2, KeyCode::F2, true},
    KeyDefinition{GlobalKey::F5, KeyCode::F5, true},
    KeyDefinition{GlobalKey::Up, KeyCode::Up, false},
    KeyDefinition{GlobalKey::Left, KeyCode::Left, false},
    KeyDefinition{GlobalKey::Right, KeyCode::Right, false},
    KeyDefinition{GlobalKey::Down, KeyCode::Down, false},
    KeyDefinition{GlobalKey::PageDown, KeyCode::PageDown, false},
    KeyDefinition{GlobalKey::PageUp, KeyCode::PageUp, false},
    KeyDefinition{GlobalKey::Escape, KeyCode::Escape, false},
    KeyDefinition{GlobalKey::Home, KeyCode::Home, false},
    KeyDefinition{GlobalKey::End, KeyCode::End, false},
    KeyDefinition{GlobalKey::Delete, KeyCode::Delete, false},
};

constexpr bool rowsInKeyOrder()
{
    for (std::size_t k = 0; k < definitions.size(); ++k)
        if (definitions[k].key != static_cast<GlobalKey>(k))
            return false;
    return true;
}

static_assert(definitions.size() == globalKeyCount, "one definition for every global key");
// globalKeyOf returns the row index as the key, so a row out of place would set off another key's
// trap.
static_assert(rowsInKeyOrder(), "the definition of GlobalKey k is row k");

std::optional<GlobalKey> globalKeyOf(const KeyEvent& press)
{
    for (int k = 0; k < globalKeyCount; ++k) {
        const KeyDefinition& d = definitions[k];
        if (press.code == d.code && (d.anyModifiers || press.modifiers == 0))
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
    traps_.fill(Trap{});
}

void KeyTraps::attach(GlobalKey key, KeyHandler handler)
{
    trap(key).handler = std::move(handler);
}

void KeyTraps::switchOn(GlobalKey key)
{
    Trap& t = trap(key);
    if (t.state == KeyState::On)
        return;
    t.state = KeyState::On;
    if (t.remembered)
        t.runnableSince = runnableCount_++;
}

void KeyTraps::switchOff(GlobalKey key)
{
    trap(key).state = KeyState::Off;
    // Without this, a press from before would run the handler when the key is next switched on.
    trap(key).remembered = false;
}

void KeyTraps::hold(GlobalKey key)
{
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
    // Held keys with a remembered press draw their numbers in this order: with Up and F1 both
    // waiting, Up runs first, though F1 is key 0.
    for (GlobalKey key : editorKeys)
        switchOn(key);
}

std::optional<GlobalKey> KeyTraps::trapping(const KeyEvent& press) const
{
    const std::optional<GlobalKey> key = globalKeyOf(press);
    if (!key || trap(*key).state == KeyState::Off)
        return std::nullopt;
    return key;
}

bool KeyTraps::take(const KeyEvent& press)
{
    const std::optional<GlobalKey> key = trapping(press);
    if (!key)
        return false;
    Trap& t = trap(*key);
    // A held Escape is swallowed: claimed, so the running code does not get it, but not
    // remembered.
    if (*key == GlobalKey::Escape && t.state == KeyState::Held)
        return true;
    // A repeated press keeps the first number; a held key draws none until switchOn.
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
    // Cleared before the handler runs, so that a press taken meanwhile is remembered anew.
    if (next)
        trap(*next).remembered = false;
    return next;
}
