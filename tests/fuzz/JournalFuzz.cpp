// Any bytes read as a recovery journal: either refused as damaged, or a tab
// whose every cell holds at most two characters and a view inside the tab
// and the screen.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/Failure.h"
#include "core/ScreenGeometry.h"
#include "files/JournalFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    JournalFormat::Content content;
    try {
        content = JournalFormat::read(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const Failure&) {
        return 0;
    }
    for (const TabCell& cell : content.document->cells)
        if (cell.size() > Tab::longestCell)
            __builtin_trap();
    const JournalFormat::View& view = content.view;
    const bool onRow = (view.cursorRow >= Geometry::topWindowRow && view.cursorRow <= Geometry::topWindowLastRow) ||
                       (view.cursorRow >= Geometry::bottomWindowRow && view.cursorRow <= Geometry::bottomWindowLastRow);
    if (!onRow || view.cursorColumn < Geometry::firstCellColumn || view.cursorColumn > Geometry::lastCellColumn ||
        view.topStaff < 0 || view.topStaff > Tab::Staves - 2 || view.solverTolerance < 1 || view.solverTolerance > 3)
        __builtin_trap();
    return 0;
}
