// The Chord Solver on a chart of 10,000 records and a column of six
// different notes: from the key that accepts the area to the result shown.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include <benchmark/benchmark.h>

#include "chords/ChordSolver.h"
#include "editor/Drawing.h"
#include "editor/Editor.h"
#include "platform/PosixSystem.h"

namespace {

// Answers the question with "y" and ends the last wait with "x"; notes when
// the accepting key was taken and when the result was first presented.
class TimingTerminal : public Terminal {
public:
    void present(const TextScreen&) override
    {
        if (accepted_ && !shown_)
            shown_ = Clock::now();
    }

    std::optional<KeyEvent> next(TimePoint deadline) override
    {
        if (!accepted_) {
            accepted_ = Clock::now();
            return Key::of('y');
        }
        if (deadline > now())
            return Key::of('x');
        return std::nullopt;
    }

    TimePoint now() const override { return Clock::now(); }

    void reset()
    {
        accepted_.reset();
        shown_.reset();
    }
    double seconds() const { return std::chrono::duration<double>(*shown_ - *accepted_).count(); }

private:
    std::optional<TimePoint> accepted_;
    std::optional<TimePoint> shown_;
};

// A folder of its own, the current one while the benchmark runs, holding a
// chart of `records` records: interval sets of two to six notes.
class ChartFolder {
public:
    explicit ChartFolder(int records) : previous_(std::filesystem::current_path())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "fretly-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "mkdtemp");
        path_ = pattern;
        std::filesystem::current_path(path_);

        std::ofstream chart("chdcht.dat", std::ios::binary);
        chart << records << "\r\n";
        unsigned state = 12345;
        for (int record = 0; record < records; ++record) {
            chart << 1;
            for (int place = 1; place < 6; ++place) {
                state = state * 1103515245 + 12345;
                chart << ',' << (state >> 16) % 13;
            }
            chart << ",\"chord" << record << "\"\r\n";
        }
    }
    ~ChartFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

void solveSixNotesOnTenThousandRecords(benchmark::State& state)
{
    const ChartFolder folder(10000);
    TimingTerminal terminal;
    PosixSystem system;
    auto editor = std::make_unique<Editor>(terminal, system.files, system.library, system.environment);
    // Low E 8 (C), A 1 (A#), D 1 (D#), G 1 (G#), B 2 (C#), high E 2 (F#).
    const char* frets[] = {"2", "2", "1", "1", "1", "8"};
    for (int string = 0; string < Tab::Strings; ++string)
        editor->document[Tab::cellIndex(0, string, 0)] = frets[string];
    redrawEditorScreen(*editor);
    for (auto _ : state) {
        terminal.reset();
        ChordSolver::run(*editor);
        state.SetIterationTime(terminal.seconds());
        editor->keyboard.discardSince(0);
    }
}
BENCHMARK(solveSixNotesOnTenThousandRecords)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
