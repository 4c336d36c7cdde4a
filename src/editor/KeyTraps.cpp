#include "editor/KeyTraps.h"

namespace {

// How a press is recognised as a global key: by scan code, and for all but
// the function keys by the exact modifier flags.
struct KeyDefinition {
    unsigned char scanCode;
    bool anyModifiers;
    unsigned char modifiers;
};

constexpr std::array<KeyDefinition, globalKeyCount> definitions = {{
    {ScanCode::F1, true, 0},
    {ScanCode::F2, true, 0},
    {ScanCode::F5, true, 0},
    {ScanCode::Up, false, Modifier::CursorBlock},
    {ScanCode::Left, false, Modifier::CursorBlock},
    {ScanCode::Right, false, Modifier::CursorBlock},
    {ScanCode::Down, false, Modifier::CursorBlock},
    {ScanCode::PageDown, false, Modifier::CursorBlock},
    {ScanCode::PageUp, false, Modifier::CursorBlock},
    {ScanCode::Escape, false, 0},
    {ScanCode::Home, false, Modifier::CursorBlock},
    {ScanCode::End, false, Modifier::CursorBlock},
    {ScanCode::Delete, false, Modifier::CursorBlock},
}};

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
    traps_.fill(Trap{});
}

void KeyTraps::attach(GlobalKey key, KeyHandler handler)
{
    trap(key).handler = handler;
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
