// Edits of a selection on a full tab: the whole tab transposed ("a", then
// "+" or "-") and three columns cut and put in again, each with the cells
// it changed drawn and the selection shown.
#include <memory>

#include <benchmark/benchmark.h>

#include "NoTerminal.h"
#include "core/CellIndex.h"
#include "editor/ColumnEditing.h"
#include "editor/Editor.h"
#include "editor/Selection.h"
#include "editor/Drawing.h"
#include "platform/PosixSystem.h"

namespace {

// Every cell a note: frets with a technique mark between each two, the last
// columns left empty so that a cut and an insert have room.
std::unique_ptr<Editor> fullTab(Terminal& terminal, PosixSystem& system)
{
    auto editor = std::make_unique<Editor>(terminal, system.files, system.library, system.environment);
    for (int staff = 0; staff < Tab::Staves; ++staff)
        for (int string = 0; string < Tab::Strings; ++string)
            for (int column = 0; column < Tab::Columns - 3; ++column)
                editor->document[Tab::cellIndex(staff, string, column)] = TabCell(1, column % 2 == 0 ? '5' : 'h');
    redrawEditorScreen(*editor);
    return editor;
}

void transposeWholeTab(benchmark::State& state)
{
    NoTerminal terminal;
    PosixSystem system;
    auto editor = fullTab(terminal, system);
    Selection::start(*editor);
    Selection::extendToAllStaves(*editor);
    int semitones = 1;
    for (auto _ : state) {
        const UndoHistory::Change change(editor->undo, editor->state);
        Selection::transpose(*editor, semitones);
        semitones = -semitones;
        benchmark::DoNotOptimize(editor->screen.byteAt(1, 5));
    }
}
BENCHMARK(transposeWholeTab)->Unit(benchmark::kMicrosecond);

void cutAndInsertThreeColumns(benchmark::State& state)
{
    NoTerminal terminal;
    PosixSystem system;
    auto editor = fullTab(terminal, system);
    constexpr int column = 20;
    for (auto _ : state) {
        const UndoHistory::Change change(editor->undo, editor->state);
        editor->state.cursorColumn = column;
        Selection::start(*editor);
        editor->state.cursorColumn = column + 2;
        Selection::cut(*editor);
        ColumnEditing::insertColumns(*editor, editor->copied);
        benchmark::DoNotOptimize(editor->screen.byteAt(1, column));
    }
}
BENCHMARK(cutAndInsertThreeColumns)->Unit(benchmark::kMicrosecond);

}  // namespace
