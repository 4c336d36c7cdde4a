// The music layer on a full tab (all 8,160 cells): read as notes, and read
// and written as a MIDI file, as "o" with a ".mid" name does.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "music/MidiFile.h"
#include "music/TabMusic.h"

namespace {

// Every cell holds something: frets of one and two digits, every mark, a
// measure line every 17 columns.
std::unique_ptr<TabDocument> fullTab()
{
    auto document = std::make_unique<TabDocument>();
    const std::string_view pattern = "5h7p5b7r5/12\\7~x0t9";
    for (int staff = 0; staff < Tab::Staves; ++staff)
        for (int string = 0; string < Tab::Strings; ++string)
            for (int column = 0; column < Tab::Columns; ++column) {
                const bool line = column % 17 == 16;
                (*document)[Tab::cellIndex(staff, string, column)] =
                    line ? "|" : std::string(1, pattern[(column + string * 3) % pattern.size()]);
            }
    return document;
}

void readFullTab(benchmark::State& state)
{
    const auto document = fullTab();
    std::size_t notes = 0;
    for (auto _ : state) {
        const Music::Piece piece = Music::read(*document);
        notes = piece.notes.size();
        benchmark::DoNotOptimize(notes);
    }
    state.counters["notes"] = static_cast<double>(notes);
}
BENCHMARK(readFullTab)->Unit(benchmark::kMicrosecond);

void writeFullTabAsMidi(benchmark::State& state)
{
    const auto document = fullTab();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string midi = MidiFile::write(*document, "full");
        bytes = midi.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(writeFullTabAsMidi)->Unit(benchmark::kMicrosecond);

}  // namespace
