#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/TabDocument.h"

// A cell's text in three bytes, as the undo history keeps it: a cell holds
// at most two characters (`Tab::longestCell`), however it was made.
class CompactCell {
public:
    static constexpr std::size_t longest = Tab::longestCell;

    CompactCell() = default;
    // A longer text keeps its first two characters; no cell is longer.
    CompactCell(std::string_view text) : size_(static_cast<std::uint8_t>(std::min(text.size(), longest)))
    {
        std::copy_n(text.begin(), size_, bytes_.begin());
    }
    CompactCell(const std::string& text) : CompactCell(std::string_view(text)) {}

    operator std::string_view() const { return {bytes_.data(), size_}; }
    std::string_view text() const { return *this; }
    bool operator==(const CompactCell& other) const { return text() == other.text(); }

private:
    std::array<char, longest> bytes_{};
    std::uint8_t size_ = 0;
};
