#include "e2e/PcColour.h"

#include <array>

std::optional<int> pcColourOfXtermIndex(int index)
{
    // xterm order: black red green yellow blue magenta cyan white
    static constexpr std::array<int, 8> pcOfXterm = {0, 4, 2, 6, 1, 5, 3, 7};
    if (index < 0 || index > 15)
        return std::nullopt;
    return pcOfXterm[index % 8] + (index & 8);
}
