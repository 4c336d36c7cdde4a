#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/TabDocument.h"

// The input of the music targets: the first line is an answer to "T", the
// rest the cells of a tab, one byte a cell from the first cell on, a NUL an
// empty cell.
struct FuzzedTab {
    std::string_view answer;
    std::unique_ptr<TabDocument> document = std::make_unique<TabDocument>();
};

inline FuzzedTab fuzzedTab(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = bytes.find('\n');
    FuzzedTab tab;
    tab.answer = bytes.substr(0, lineEnd);
    bytes = lineEnd == std::string_view::npos ? std::string_view{} : bytes.substr(lineEnd + 1);
    for (std::size_t i = 0; i < bytes.size() && i < Tab::Cells; ++i)
        if (bytes[i] != '\0')
            (*tab.document)[static_cast<CellIndex>(i)] = std::string(1, bytes[i]);
    return tab;
}
