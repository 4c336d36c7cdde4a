// A full tab (every one of the 8,160 cells holding a fret or a mark, measure
// lines every 17 columns) written as a MusicXML file: reading the notes,
// building the score and writing the XML.
#include <memory>
#include <string_view>

#include <benchmark/benchmark.h>

#include "music/TabScore.h"

namespace {

std::unique_ptr<TabDocument> fullTab()
{
    // Every technique, one after another on each string.
    constexpr std::string_view pattern = "5h7p5/7\\5b7r5~x-t7";
    auto document = std::make_unique<TabDocument>();
    for (int staff = 0; staff < Tab::Staves; ++staff)
        for (int string = 0; string < Tab::Strings; ++string)
            for (int column = 0; column < Tab::Columns; ++column) {
                const bool measureLine = column % 17 == 0;
                const char cell = measureLine ? '|' : pattern[static_cast<std::size_t>(column + string) % pattern.size()];
                (*document)[Tab::cellIndex(staff, string, column)] = std::string(1, cell);
            }
    return document;
}

void fullTabAsMusicXml(benchmark::State& state)
{
    const auto document = fullTab();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string xml = TabScore::musicXml(*document, "Full tab", "Fretly");
        bytes = xml.size();
        benchmark::DoNotOptimize(xml.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(fullTabAsMusicXml)->Unit(benchmark::kMillisecond);

}  // namespace
