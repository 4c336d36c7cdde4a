#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/EditorState.h"
#include "core/TabDocument.h"
#include "core/TimeSignature.h"
#include "core/Tuning.h"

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
    std::optional<Tuning> tuning;  // its open strings and spelling; the capo is apart
    std::optional<int> capo;
    std::optional<int> tempo;
    std::optional<TimeSignature> timeSignature;

    // What the file gives the tab besides its cells: standard tuning, no
    // capo and the start tempo for what it leaves out.
    Tuning tuningOrStandard() const;
    int tempoOrStart() const { return tempo.value_or(Tab::startTempo); }
};

// The text form of a work file (docs/work-file-format.md): a header with the
// format's version, the view, the cursor, the two options, the tuning, capo,
// tempo and time signature, and one line for each cell that is not empty.
// Version 3 is written for a tab with a time signature, version 2 (without
// it, which earlier versions of the program read) for any other; version 1
// (without tuning, capo and tempo) is read as well.
namespace WorkFileFormat {

std::string write(const TabDocument& document, const EditorState& state);

// Checks the whole text before giving anything back; a text that is not a
// work file of version 1, 2 or 3 fails with the "*Bad File Format*" report.
WorkFile read(std::string_view text);

}  // namespace WorkFileFormat
