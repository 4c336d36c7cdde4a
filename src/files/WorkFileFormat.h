#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/EditorState.h"
#include "core/TabDocument.h"

// What a work file holds. Everything but the cells may be left out of a
// file; the reader then gives nothing for it.
struct WorkFile {
    struct Cursor {
        int row;     // screen row: 1..6 top window, 9..14 bottom window
        int column;  // screen column 5..72
    };

    std::vector<std::pair<CellIndex, TabCell>> cells;  // the cells that are not empty
    std::optional<int> topStaff;
    std::optional<Cursor> cursor;
    std::optional<bool> chordMode;
    std::optional<int> solverTolerance;
};

// The text form of a work file (docs/work-file-format.md): a header with the
// format's version, the view, the cursor, the two options and one line for
// each cell that is not empty.
namespace WorkFileFormat {

std::string write(const TabDocument& document, const EditorState& state);

// Checks the whole text before giving anything back; a text that is not a
// work file of this version fails with the "*Bad File Format*" report.
WorkFile read(std::string_view text);

}  // namespace WorkFileFormat
