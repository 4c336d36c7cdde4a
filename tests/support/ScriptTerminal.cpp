/*
 * Feeds scripted keys to the editor while a virtual clock stands in for real time. The add methods
 * queue keys and next() hands them out from the front. Only next() moves the clock, to a key's due
 * time or to the deadline, and never back; present() stamps the screens it keeps with that clock.
 */
#include "support/ScriptTerminal.h"

#include <algorithm>

using When = KeyNotation::ScriptKey::When;

namespace {
// Both halves of a blink may pass once the script is used up.
constexpr int idleWaitsAllowed = 2;
}  // namespace

ScriptTerminal::ScriptTerminal(std::string_view script)
{
    add(script);
}

void ScriptTerminal::add(std::string_view script)
{
    int groups = 0;
    for (KeyNotation::ScriptKey& key : KeyNotation::parse(script)) {
        groups = std::max(groups, key.waitGroup + 1);
        // If the first script used groups 0 and 1, group 0 of the next becomes 2; equal numbers
        // side by side would be stamped as one group.
        key.waitGroup += waitGroups_;  // keep the groups of each script apart
        keys_.push_back(std::move(key));
    }
    waitGroups_ += groups;
    idleWaits_ = 0;
}

void ScriptTerminal::add(const std::vector<KeyEvent>& presses)
{
    for (const KeyEvent& press : presses)
        keys_.push_back({press, When::AtOnce, 0, 0});
    idleWaits_ = 0;
}

void ScriptTerminal::present(const TextScreen& screen)
{
    if (viewer_)
        viewer_(screen);
    else
        shown_.push_back({elapsedMs(), screen});
}

long long ScriptTerminal::elapsedMs() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(now_.time_since_epoch()).count();
}

// The keys of the group at the front arrive together, 1 ms into this wait.
void ScriptTerminal::stampNextWaitGroup()
{
    const int group = keys_.front().waitGroup;
    const long long at = elapsedMs() + 1;
    for (auto& key : keys_) {
        if (key.when != When::NextWait || key.waitGroup != group)
            break;
        key.when = When::AtTime;
        key.atMs = static_cast<int>(at);
    }
}

std::optional<KeyEvent> ScriptTerminal::next(TimePoint deadline)
{
    const bool blocking = deadline > now_;
    if (blocking && beforeWait_)
        beforeWait_();
    if (keys_.empty()) {
        // Polls are not counted; the third blocking wait on an empty queue ends the run.
        if (blocking && ++idleWaits_ > idleWaitsAllowed)
            throw ScriptDone();
        now_ = std::max(now_, deadline);
        return std::nullopt;
    }
    if (keys_.front().when == When::NextWait) {
        if (!blocking)
            return std::nullopt;
        stampNextWaitGroup();
    }
    const KeyNotation::ScriptKey& key = keys_.front();
    const TimePoint due = key.when == When::AtTime ? TimePoint{} + std::chrono::milliseconds(key.atMs) : now_;
    if (due > deadline) {
        // The key stays queued while time passes up to the deadline, so a later wait can reach it.
        now_ = std::max(now_, deadline);
        return std::nullopt;
    }
    now_ = std::max(now_, due);
    // Copied first, since key refers to the element that pop_front destroys.
    const KeyEvent press = key.key;
    keys_.pop_front();
    return press;
}
