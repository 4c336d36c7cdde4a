#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "seam/KeyEvent.h"

// The keyboard buffer: every press queued in the order it arrived, each
// taken once. Between commands the editor takes the oldest key, whatever it
// is. A running command takes keys in their order too, but passes over the
// editor's global keys that its screen does not use: they wait, in their
// order, and are the editor's again once the command is done.
class Keyboard {
public:
    // A full tab's worth of keys, pasted at once. Keys that come beyond
    // this many are left out, as a keyboard's own buffer would, and counted.
    static constexpr std::size_t capacity = 100'000;

    using KeyTest = std::function<bool(const KeyEvent&)>;

    void accept(const KeyEvent& press);

    // The oldest key, taken; nothing when none waits.
    std::optional<KeyEvent> take();

    // The oldest key for the running command, taken: keys that `passOver`
    // names are passed over and kept for after the command. Nothing when no
    // other key waits.
    std::optional<KeyEvent> takeForCommand(const KeyTest& passOver);

    // Every press accepted so far, or left out: a wait compares it to see
    // whether a press arrived.
    std::uint64_t presses() const { return presses_; }

    // The keys that did not fit since this was last asked.
    std::size_t takeLeftOut();

    // The main loop marks the moment the key of a command has been taken.
    void markCommandStart() { commandStart_ = presses_; }

    // Once the command is done: the keys that arrived after its mark and
    // that it did not read go, but those that `keep` names (the editor's
    // global keys) stay, and every key passed over is the editor's again, in
    // its place. So a key typed between commands is never lost, one typed
    // after a dialogue's answer is.
    void discardCommandKeys(const KeyTest& keep);

    // Drops the keys waiting now but those that `keep` names: a question is
    // answered only by a key typed once it is shown.
    void discardWaitingKeys(const KeyTest& keep);

    // Drops the waiting keys that arrived as press number `arrival` or later.
    void discardSince(std::uint64_t arrival);

    // Drops every waiting key.
    void discardAll()
    {
        passedOver_.clear();
        waiting_.clear();
    }

    // A waiting key and the number of its press: the buffer keeps them in
    // that order.
    struct Entry {
        KeyEvent key;
        std::uint64_t arrival;
    };

private:
    std::deque<Entry> passedOver_;  // by the running command; older than every waiting key
    std::deque<Entry> waiting_;
    std::uint64_t presses_ = 0;
    std::uint64_t commandStart_ = 0;
    std::size_t leftOut_ = 0;
};
