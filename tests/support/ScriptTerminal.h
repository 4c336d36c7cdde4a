#pragma once

#include <deque>
#include <stdexcept>
#include <string_view>

#include "platform/Terminal.h"
#include "support/KeyNotation.h"

// Thrown when the editor would block for input after the script is used up:
// the end of a scripted run.
struct ScriptDone : std::runtime_error {
    ScriptDone() : std::runtime_error("script used up") {}
};

// A terminal that plays a script of key presses on a virtual clock, so a test
// of "three presses during one blink" runs in microseconds and never flakes.
class ScriptTerminal : public Terminal {
public:
    explicit ScriptTerminal(std::string_view script);

    void present(const TextScreen&) override { ++presents_; }
    std::optional<KeyEvent> next(TimePoint deadline) override;
    TimePoint now() const override { return now_; }

    int presents() const { return presents_; }
    // Virtual milliseconds since the start.
    long long elapsedMs() const;

private:
    void stampNextWaitGroup();

    std::deque<KeyNotation::ScriptKey> keys_;
    TimePoint now_{};
    int presents_ = 0;
};
