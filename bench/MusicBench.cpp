// The music layer on a full tab (all 8,160 cells): read as notes, and read
// and written as a MIDI file and as a MusicXML file, as "o" with a ".mid"
// or ".musicxml" name does.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "music/MidiFile.h"
#include "music/TabMusic.h"
#include "music/TabScore.h"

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

std::string midiFile(const TabDocument& document)
{
    return MidiFile::write(document, "full");
}

std::string musicXmlFile(const TabDocument& document)
{
    return TabScore::musicXml(document, "Full tab", "Fretly");
}

// The full tab read and written whole by one of the writers of "o".
void writeFullTab(benchmark::State& state, std::string (*write)(const TabDocument&))
{
    const auto document = fullTab();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string file = write(*document);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(writeFullTab, AsMidi, midiFile)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(writeFullTab, AsMusicXml, musicXmlFile)->Unit(benchmark::kMillisecond);

}  // namespace
