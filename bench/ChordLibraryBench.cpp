// The chord library at its largest shown size, 109 chords: opening the
// Chord Maker (the box drawn, the file read, the names drawn) and the
// rewrite of the file that a removal makes.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "chords/ChordDatabase.h"
#include "chords/ChordMakerBox.h"
#include "NoTerminal.h"
#include "editor/Editor.h"
#include "platform/PosixSystem.h"

namespace {

namespace fs = std::filesystem;

std::string libraryOf109()
{
    std::string text = "109,";
    for (int k = 1; k <= 109; ++k)
        text += "\"Ch" + std::to_string(k) + "\",\"  3 2 0 1 0 \"\r\n";
    return text;
}

// A folder of its own under the temporary directory, current while the
// benchmark runs, with a library of 109 chords in it.
class LibraryFolder {
public:
    LibraryFolder()
        : previous_(fs::current_path()),
          path_(fs::temp_directory_path() / ("fretly-bench-" + std::to_string(::getpid())))
    {
        fs::create_directories(path_);
        fs::current_path(path_);
        writeLibrary();
    }
    ~LibraryFolder()
    {
        fs::current_path(previous_);
        fs::remove_all(path_);
    }
    void writeLibrary() const { std::ofstream(path_ / ChordDatabase::fileName, std::ios::binary) << libraryOf109(); }

private:
    fs::path previous_;
    fs::path path_;
};

void openLibraryOf109(benchmark::State& state)
{
    const LibraryFolder folder;
    NoTerminal terminal;
    PosixSystem system;
    auto editor = std::make_unique<Editor>(terminal, system.files, system.library, system.environment);
    for (auto _ : state) {
        ChordMaker::drawBox(editor->screen);
        ChordMaker::drawNames(editor->screen, ChordDatabase::readChordNames(*editor));
        benchmark::DoNotOptimize(editor->screen.byteAt(12, 67));
    }
}
BENCHMARK(openLibraryOf109)->Unit(benchmark::kMicrosecond);

// The new file is flushed to the disk before it is renamed into place.
void removalRewritesLibraryOf109(benchmark::State& state)
{
    const LibraryFolder folder;
    NoTerminal terminal;
    PosixSystem system;
    auto editor = std::make_unique<Editor>(terminal, system.files, system.library, system.environment);
    for (auto _ : state) {
        state.PauseTiming();
        folder.writeLibrary();
        state.ResumeTiming();
        ChordDatabase::removeChord(*editor, 55);
    }
}
BENCHMARK(removalRewritesLibraryOf109)->Unit(benchmark::kMicrosecond);

}  // namespace
