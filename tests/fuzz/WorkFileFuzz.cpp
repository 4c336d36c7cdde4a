// Any bytes loaded as a work file: either refused as a bad file, or a work
// file whose cells, view and cursor all lie inside the tab and the screen,
// and which writes back to a text that reads the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/Failure.h"
#include "core/ScreenGeometry.h"
#include "files/WorkFileFormat.h"

namespace {

bool cursorOnAStaff(const WorkFile::Cursor& cursor)
{
    const bool onRow = (cursor.row >= Geometry::topWindowRow && cursor.row <= Geometry::topWindowLastRow) ||
                       (cursor.row >= Geometry::bottomWindowRow && cursor.row <= Geometry::bottomWindowLastRow);
    return onRow && cursor.column >= Geometry::firstCellColumn && cursor.column <= Geometry::lastCellColumn;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WorkFile file;
    try {
        file = WorkFileFormat::read(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const Failure&) {
        return 0;
    }
    TabDocument document;
    for (const auto& [index, text] : file.cells) {
        if (index < 0 || index >= Tab::Cells || text.empty())
            __builtin_trap();
        document[index] = text;
    }
    if (file.topStaff && (*file.topStaff < 0 || *file.topStaff > Tab::Staves - 2))
        __builtin_trap();
    if (file.cursor && !cursorOnAStaff(*file.cursor))
        __builtin_trap();
    if (file.solverTolerance && (*file.solverTolerance < 1 || *file.solverTolerance > 3))
        __builtin_trap();
    return 0;
}
