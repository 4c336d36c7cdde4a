// Any bytes loaded as a work file: either refused as a bad file, or a work
// file whose cells, view and cursor all lie inside the tab and the screen,
// and which, loaded into the editor and written back, reads again to the
// same tab, time signature, view, cursor and options.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/EditorState.h"
#include "core/Failure.h"
#include "core/ScreenGeometry.h"
#include "core/TabDocument.h"
#include "files/WorkFileFormat.h"

namespace {

bool cursorOnAStaff(const WorkFile::Cursor& cursor)
{
    const bool onRow = (cursor.row >= Geometry::topWindowRow && cursor.row <= Geometry::topWindowLastRow) ||
                       (cursor.row >= Geometry::bottomWindowRow && cursor.row <= Geometry::bottomWindowLastRow);
    return onRow && cursor.column >= Geometry::firstCellColumn && cursor.column <= Geometry::lastCellColumn;
}

// The tab a work file gives: its cells in a document, in whatever order the
// file lists them, and its time signature.
TabDocument documentOf(const WorkFile& file)
{
    TabDocument document;
    document.timeSignature = file.timeSignature;
    for (const auto& [index, text] : file.cells) {
        if (index < 0 || index >= Tab::Cells || text.empty())
            __builtin_trap();
        document[index] = text;
    }
    return document;
}

// The editor's state after loading the file: what the file leaves out stays
// at the start value.
EditorState stateOf(const WorkFile& file)
{
    EditorState state;
    if (file.topStaff) {
        state.topStaff = *file.topStaff;
        state.bottomStaff = *file.topStaff + 1;
    }
    if (file.cursor) {
        state.cursorRow = file.cursor->row;
        state.cursorColumn = file.cursor->column;
    }
    state.chordMode = file.chordMode.value_or(state.chordMode);
    state.solverTolerance = file.solverTolerance.value_or(state.solverTolerance);
    return state;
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
    const TabDocument document = documentOf(file);
    if (file.topStaff && (*file.topStaff < 0 || *file.topStaff > Tab::Staves - 2))
        __builtin_trap();
    if (file.cursor && !cursorOnAStaff(*file.cursor))
        __builtin_trap();
    if (file.solverTolerance && (*file.solverTolerance < 1 || *file.solverTolerance > 3))
        __builtin_trap();

    // Written back, the file reads again to the same tab and the same state.
    const EditorState state = stateOf(file);
    WorkFile again;
    try {
        again = WorkFileFormat::read(WorkFileFormat::write(document, state));
    } catch (const Failure&) {
        __builtin_trap();  // a file the program wrote must load
    }
    if (documentOf(again).cells != document.cells || again.timeSignature != file.timeSignature)
        __builtin_trap();
    const EditorState stateAgain = stateOf(again);
    if (stateAgain.topStaff != state.topStaff || stateAgain.cursorRow != state.cursorRow ||
        stateAgain.cursorColumn != state.cursorColumn || stateAgain.chordMode != state.chordMode ||
        stateAgain.solverTolerance != state.solverTolerance)
        __builtin_trap();
    return 0;
}
