// Inner work on the key path: drawing the main screen with full staves, as a
// page turn does, and converting screen text to code page 437.
#include <memory>

#include <benchmark/benchmark.h>

#include "NoTerminal.h"
#include "editor/Editor.h"
#include "platform/PosixSystem.h"
#include "screen/Cp437.h"
#include "editor/Drawing.h"

namespace {

void redrawFullStaves(benchmark::State& state)
{
    NoTerminal terminal;
    PosixSystem system;
    auto editor = std::make_unique<Editor>(terminal, system.files, system.library, system.environment);
    for (CellIndex index = 0; index < 2 * Tab::CellsPerStaff; ++index)
        editor->document[index].assign(1, '7');
    for (auto _ : state) {
        redrawEditorScreen(*editor);
        benchmark::DoNotOptimize(editor->screen.byteAt(1, 5));
    }
}
BENCHMARK(redrawFullStaves);

void boxRowToCp437(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Cp437::fromUtf8("╔══Legend═══════════════════════╦══Commands═══════════════════════════════╗"));
}
BENCHMARK(boxRowToCp437);

}  // namespace
