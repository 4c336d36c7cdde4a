#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "seam/KeyEvent.h"

class KeyTraps;

// Sorts key presses as they arrive: a global key that is on or held takes its
// press; every other press is queued as its key text for the running code.
class Keyboard {
public:
    // Keys that wait beyond this many are dropped, as a keyboard's own
    // buffer would: a flood of input cannot fill memory.
    static constexpr std::size_t capacity = 4096;

    void accept(KeyTraps& traps, const KeyEvent& press);

    bool hasKey() const { return !buffer_.empty(); }
    // The oldest waiting key text, or the empty text when none waits.
    std::string take();

    // Every press accepted so far, global or not: a wait compares it to see
    // whether a press arrived.
    std::uint64_t presses() const { return presses_; }

    // The command loop marks the moment its key has been read; the main loop
    // then discards only the keys that arrived after it, so a key typed
    // between commands is never lost but one that ended a dialogue is.
    void markCommandStart() { commandStart_ = presses_; }
    void discardCommandKeys() { discardSince(commandStart_); }

    // Drops the waiting keys that arrived as press number `arrival` or later.
    void discardSince(std::uint64_t arrival);

private:
    struct Entry {
        std::string keyText;
        std::uint64_t arrival;
    };
    std::deque<Entry> buffer_;
    std::uint64_t presses_ = 0;
    std::uint64_t commandStart_ = 0;
};
