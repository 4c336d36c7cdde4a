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

namespace {

// The entries that arrived as press number `arrival` or later: the queue is
// in the order of arrival, so they are its end, found without looking at
// the keys before them (a paste of many keys stays cheap).
std::deque<Keyboard::Entry>::iterator arrivedSince(std::deque<Keyboard::Entry>& entries, std::uint64_t arrival)
{
    return std::partition_point(entries.begin(), entries.end(),
                                [arrival](const Keyboard::Entry& e) { return e.arrival < arrival; });
}

}  // namespace

void Keyboard::discardCommandKeys(const KeyTest& keep)
{
    const auto late = arrivedSince(waiting_, commandStart_);
    waiting_.erase(std::remove_if(late, waiting_.end(), [&](const Entry& e) { return !keep(e.key); }), waiting_.end());
    waiting_.insert(waiting_.begin(), passedOver_.begin(), passedOver_.end());
    passedOver_.clear();
}

void Keyboard::discardWaitingKeys(const KeyTest& keep)
{
    std::erase_if(waiting_, [&](const Entry& e) { return !keep(e.key); });
}

void Keyboard::discardSince(std::uint64_t arrival)
{
    passedOver_.erase(arrivedSince(passedOver_, arrival), passedOver_.end());
    waiting_.erase(arrivedSince(waiting_, arrival), waiting_.end());
}
