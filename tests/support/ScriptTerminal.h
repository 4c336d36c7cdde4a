#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "seam/Terminal.h"
#include "screen/TextScreen.h"
#include "support/KeyNotation.h"

// Thrown when the editor is left waiting after the script is used up: the end
// of a scripted run. The editor may first finish the blink it is in, so that
// the global keys pressed last are acted on, and then stops in the first half
// of the next blink. No std::exception, so that no handler of the editor's
// own errors can take it for one.
struct ScriptDone {};

// A terminal that plays a script of key presses on a virtual clock, so a test
// of "three presses during one blink" runs in microseconds and never flakes.
class ScriptTerminal : public Terminal {
public:
    explicit ScriptTerminal(std::string_view script);

    // Appends more keys; timing marks count from the start, as before.
    void add(std::string_view script);
    // Appends presses that the notation cannot write, such as the keys a
    // terminal's decoder made of what it could not name; typed at once.
    void add(const std::vector<KeyEvent>& presses);

    // What the user was shown, and when.
    struct Shown {
        long long atMs;
        TextScreen screen;
    };

    void present(const TextScreen& screen) override;
    std::optional<KeyEvent> next(TimePoint deadline) override;
    TimePoint now() const override { return now_; }

    const std::vector<Shown>& shown() const { return shown_; }
    // From now on each screen presented is handed to `viewer` instead of
    // being kept in `shown`, so that a long run does not keep every one.
    void sendShownTo(std::function<void(const TextScreen&)> viewer) { viewer_ = std::move(viewer); }
    // `hook` runs at the start of every blocking wait, before the virtual
    // clock moves on: work the editor handed to another thread is done by
    // then, as if it took no time.
    void beforeEachWait(std::function<void()> hook) { beforeWait_ = std::move(hook); }
    // The keys of the script not yet delivered.
    std::size_t keysLeft() const { return keys_.size(); }
    // Virtual milliseconds since the start.
    long long elapsedMs() const;

private:
    void stampNextWaitGroup();

    std::deque<KeyNotation::ScriptKey> keys_;
    TimePoint now_{};
    int waitGroups_ = 0;
    int idleWaits_ = 0;  // blocking waits since the script was used up
    std::vector<Shown> shown_;
    std::function<void(const TextScreen&)> viewer_;
    std::function<void()> beforeWait_;
};
