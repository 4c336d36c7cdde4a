// Any bytes read as a plain-text tab: either no tab, or at most 20 staves
// whose cells each lie inside those staves and hold one printable ASCII
// character other than the empty cell's "-", each cell given once. A text
// refused for its string count gives no staff at all, and the count is
// never six.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "files/AsciiTabReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const AsciiTabReader::Reading reading =
        AsciiTabReader::read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (reading.otherStrings != 0 && (reading.tab || reading.otherStrings < 4 || reading.otherStrings == Tab::Strings))
        __builtin_trap();
    const std::optional<AsciiTab>& tab = reading.tab;
    if (!tab)
        return 0;
    if (tab->staves < 1 || tab->staves > Tab::Staves || (tab->cut && tab->staves != Tab::Staves))
        __builtin_trap();
    std::vector<bool> seen(Tab::Cells, false);
    for (const auto& [index, text] : tab->cells) {
        if (index < 0 || index >= tab->staves * Tab::CellsPerStaff || seen[index])
            __builtin_trap();
        seen[index] = true;
        if (text.size() != 1 || text[0] < 32 || text[0] > 126 || text[0] == '-')
            __builtin_trap();
    }
    return 0;
}
