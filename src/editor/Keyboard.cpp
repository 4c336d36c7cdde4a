#include "editor/Keyboard.h"

#include <algorithm>

void Keyboard::accept(const KeyEvent& press)
{
    const std::uint64_t arrival = presses_++;
    std::optional<GlobalKey> global;
    if (betweenCommands_)
        global = traps_.trapping(press);
    // Between commands only a selection listens for Escape (it has it on);
    // a held one is dropped.
    if (global == GlobalKey::Escape && traps_.state(GlobalKey::Escape) != KeyState::On)
        return;
    if (!global && traps_.take(press))
        return;
    if (buffer_.size() < capacity)
        buffer_.push_back({press, arrival, global});
}

bool Keyboard::ordinary(const Entry& entry) const
{
    return !entry.global || traps_.state(*entry.global) == KeyState::Off;
}

std::deque<Keyboard::Entry>::const_iterator Keyboard::readable() const
{
    if (betweenCommands_)
        return buffer_.empty() || !ordinary(buffer_.front()) ? buffer_.end() : buffer_.begin();
    return std::find_if(buffer_.begin(), buffer_.end(), [this](const Entry& e) { return ordinary(e); });
}

std::optional<KeyEvent> Keyboard::take()
{
    const auto found = readable();
    if (found == buffer_.end())
        return std::nullopt;
    const KeyEvent key = found->key;
    buffer_.erase(found);
    return key;
}

std::optional<GlobalKey> Keyboard::takeGlobalKey()
{
    if (buffer_.empty() || ordinary(buffer_.front()))
        return std::nullopt;
    const GlobalKey key = *buffer_.front().global;
    buffer_.pop_front();
    return key;
}

void Keyboard::discardSince(std::uint64_t arrival)
{
    std::erase_if(buffer_, [arrival](const Entry& e) { return e.arrival >= arrival; });
}

void Keyboard::discardWaitingKeys()
{
    std::erase_if(buffer_, [this](const Entry& e) { return ordinary(e); });
}
