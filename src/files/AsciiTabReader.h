#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/TabDocument.h"

// The staves of a plain-text tab, as the editor holds them.
struct AsciiTab {
    std::vector<std::pair<CellIndex, TabCell>> cells;  // the cells that are not empty, one character each
    int staves = 0;                                    // staves read, 1..20
    bool cut = false;                                  // the text held more staves than the tab
    std::optional<Tuning> tuning;  // the named tuning that the first staff's labels give, if any
};

// Reads the staves of a guitar tab written as text: this program's own
// output or a tab as people post them (docs/work-file-format.md, "Plain-text
// tabs"). Every cell read is one printable ASCII character. The labels of
// the first staff, low string to high, give the tuning when they name one
// of the named tunings ("D A D G B e"). A staff of another number of string
// lines (a bass's four, a seven-string guitar's seven) makes the whole text
// no tab: none of it is read, rather than strings cut off or staves left out.
namespace AsciiTabReader {

struct Reading {
    std::optional<AsciiTab> tab;  // nothing when the text holds no staff of six string lines
    int otherStrings = 0;         // the string lines of the first staff that has not six, else 0
};

Reading read(std::string_view text);

}  // namespace AsciiTabReader
