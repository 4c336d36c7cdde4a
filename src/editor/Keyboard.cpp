#include "editor/Keyboard.h"

#include <algorithm>

#include "editor/KeyTraps.h"

void Keyboard::accept(KeyTraps& traps, const KeyEvent& press)
{
    const std::uint64_t arrival = presses_++;
    if (!traps.take(press) && buffer_.size() < capacity)
        buffer_.push_back({press.keyText(), arrival});
}

std::string Keyboard::take()
{
    if (buffer_.empty())
        return {};
    std::string key = std::move(buffer_.front().keyText);
    buffer_.pop_front();
    return key;
}

void Keyboard::discardSince(std::uint64_t arrival)
{
    std::erase_if(buffer_, [arrival](const Entry& e) { return e.arrival >= arrival; });
}
