#include "editor/Keyboard.h"

#include <algorithm>
#include <utility>

void Keyboard::accept(const KeyEvent& press)
{
    const std::uint64_t arrival = presses_++;
    if (passedOver_.size() + waiting_.size() < capacity)
        waiting_.push_back({press, arrival});
    else
        ++leftOut_;
}

std::optional<KeyEvent> Keyboard::take()
{
    std::deque<Entry>& from = passedOver_.empty() ? waiting_ : passedOver_;
    if (from.empty())
        return std::nullopt;
    const KeyEvent key = from.front().key;
    from.pop_front();
    return key;
}

std::optional<KeyEvent> Keyboard::takeForCommand(const KeyTest& passOver)
{
    while (!waiting_.empty()) {
        const Entry entry = waiting_.front();
        waiting_.pop_front();
        if (!passOver(entry.key))
            return entry.key;
        passedOver_.push_back(entry);
    }
    return std::nullopt;
}

std::size_t Keyboard::takeLeftOut()
{
    return std::exchange(leftOut_, 0);
}

void Keyboard::discardCommandKeys(const KeyTest& keep)
{
    std::erase_if(waiting_, [&](const Entry& e) { return e.arrival >= commandStart_ && !keep(e.key); });
    waiting_.insert(waiting_.begin(), passedOver_.begin(), passedOver_.end());
    passedOver_.clear();
}

void Keyboard::discardWaitingKeys(const KeyTest& keep)
{
    std::erase_if(waiting_, [&](const Entry& e) { return !keep(e.key); });
}

void Keyboard::discardSince(std::uint64_t arrival)
{
    const auto late = [arrival](const Entry& e) { return e.arrival >= arrival; };
    std::erase_if(passedOver_, late);
    std::erase_if(waiting_, late);
}
