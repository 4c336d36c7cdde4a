#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <optional>

#include "seam/KeyEvent.h"

struct Editor;

// The thirteen keys that are not read like ordinary keys but run handlers.
enum class GlobalKey { F1, F2, F5, Up, Left, Right, Down, PageDown, PageUp, Escape, Home, End, Delete };
constexpr int globalKeyCount = 13;

// On: a press runs the handler at the next check point. Held: a press is only
// remembered, for when the key is switched on. Off: a press reaches the
// running code as an ordinary key.
enum class KeyState { Off, On, Held };

using KeyHandler = std::function<void(Editor&)>;

// The table of global keys: each key's state, handler and one-press memory.
class KeyTraps {
public:
    KeyTraps() { reset(); }

    // Every key off, with no remembered press and no handler.
    void reset();
    void attach(GlobalKey key, KeyHandler handler);

    void switchOn(GlobalKey key);
    void switchOff(GlobalKey key);
    void hold(GlobalKey key);
    void holdAll();
    void switchAllOff();
    // Switches on the keys of the editor in their fixed order; Escape keeps
    // its state.
    void switchEditorKeysOn();

    KeyState state(GlobalKey key) const { return trap(key).state; }
    bool remembered(GlobalKey key) const { return trap(key).remembered; }
    const KeyHandler& handler(GlobalKey key) const { return trap(key).handler; }

    // Takes a press that belongs to a global key that is on or held; false
    // when the press is an ordinary key for the running code.
    bool take(const KeyEvent& press);

    // The key whose handler runs next, in the order the keys became
    // runnable; its press is forgotten as it is handed out.
    std::optional<GlobalKey> takeRunnable();

private:
    struct Trap {
        KeyState state = KeyState::Off;
        bool remembered = false;
        std::uint64_t runnableSince = 0;  // orders the handlers waiting to run
        KeyHandler handler = nullptr;
    };

    Trap& trap(GlobalKey key) { return traps_[static_cast<int>(key)]; }
    const Trap& trap(GlobalKey key) const { return traps_[static_cast<int>(key)]; }

    std::array<Trap, globalKeyCount> traps_;
    std::uint64_t runnableCount_ = 0;
};

// Binds a key to another handler for as long as it lives and then gives the
// one before back, also when a failure unwinds: how a screen takes keys for
// itself while it is shown.
class KeyRebinding {
public:
    KeyRebinding(KeyTraps& traps, GlobalKey key, KeyHandler handler)
        : traps_(traps), key_(key), previous_(traps.handler(key))
    {
        traps.attach(key, std::move(handler));
    }
    ~KeyRebinding() { traps_.attach(key_, std::move(previous_)); }
    KeyRebinding(const KeyRebinding&) = delete;
    KeyRebinding& operator=(const KeyRebinding&) = delete;

private:
    KeyTraps& traps_;
    GlobalKey key_;
    KeyHandler previous_;
};
