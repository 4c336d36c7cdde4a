#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "editor/KeyTraps.h"
#include "seam/KeyEvent.h"

// Sorts key presses as they arrive. Between commands, while the editor waits
// for keys, every press is queued in the order it arrived, a global key's
// too, so that a burst of keys (a paste, a slow link) acts in order and
// every press counts. During a command a global key that is on or held takes
// its press (its one-press memory); every other press is queued for the
// running code. A queued global key whose key has been switched
// off since (a screen opened by the keys before it) is read as the ordinary
// key it then is.
class Keyboard {
public:
    explicit Keyboard(KeyTraps& traps) : traps_(traps) {}

    // Keys that wait beyond this many are dropped, as a keyboard's own
    // buffer would: a flood of input cannot fill memory.
    static constexpr std::size_t capacity = 4096;

    void accept(const KeyEvent& press);

    // Whether an ordinary key waits for the running code: between commands
    // only one at the head of the queue, during a command any (global keys
    // queued before it wait for the command's end, in their order).
    bool hasKey() const { return readable() != buffer_.end(); }
    // Anything waits, an ordinary key or a global one.
    bool hasAnything() const { return !buffer_.empty(); }
    // That ordinary key, taken; nothing when none waits.
    std::optional<KeyEvent> take();
    // The global key at the head of the queue, taken; nothing when an
    // ordinary key (or nothing) comes first.
    std::optional<GlobalKey> takeGlobalKey();

    // Every press accepted so far, global or not: a wait compares it to see
    // whether a press arrived.
    std::uint64_t presses() const { return presses_; }

    // The main loop waits for the next command: presses of global keys go
    // into the queue in order until the command has read its key.
    void waitForCommand() { betweenCommands_ = true; }
    // While a global key's handler runs, presses are sorted as during a
    // command; afterwards as before. The mark of the command start stays.
    bool betweenCommands() const { return betweenCommands_; }
    void setBetweenCommands(bool between) { betweenCommands_ = between; }

    // The command loop marks the moment its key has been read; the main loop
    // then discards only the keys that arrived after it, so a key typed
    // between commands is never lost but one that ended a dialogue is.
    void markCommandStart()
    {
        commandStart_ = presses_;
        betweenCommands_ = false;
    }
    void discardCommandKeys() { discardSince(commandStart_); }

    // Drops the ordinary keys waiting now: a question is answered only by a
    // key typed once it is shown.
    void discardWaitingKeys();

    // Drops the waiting keys that arrived as press number `arrival` or later.
    void discardSince(std::uint64_t arrival);

private:
    struct Entry {
        KeyEvent key;
        std::uint64_t arrival;
        std::optional<GlobalKey> global;  // a global key queued between commands
    };
    std::deque<Entry>::const_iterator readable() const;
    // Read as an ordinary key: not global, or its key is off by now.
    bool ordinary(const Entry& entry) const;

    KeyTraps& traps_;
    std::deque<Entry> buffer_;
    std::uint64_t presses_ = 0;
    std::uint64_t commandStart_ = 0;
    bool betweenCommands_ = false;
};
