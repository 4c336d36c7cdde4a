#pragma once

#include <chrono>
#include <optional>

#include "seam/KeyEvent.h"

class TextScreen;

using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;

// The editor's one seam to the outside world. The real terminal implements it
// on the tty, in the codes of its terminfo description; the tests implement
// it with a script of keys and a virtual clock.
class Terminal {
public:
    virtual ~Terminal() = default;

    // Makes what the user sees match the screen model.
    virtual void present(const TextScreen& screen) = 0;

    // Blocks until a key press arrives or the deadline passes; a deadline that
    // has passed already only polls.
    virtual std::optional<KeyEvent> next(TimePoint deadline) = 0;

    virtual TimePoint now() const = 0;
};
