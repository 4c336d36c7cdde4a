// fretly_bench_sound: the figures of sound.
//   - "P" to the first note: the real binary in a pseudo-terminal with
//     FRETLY_AUDIO=file:..., from sending "P" until "Playing" shows (the
//     library and SoundFont loaded, the notes handed to the sequencer), plus
//     where the first note begins in the file written;
//   - CPU while playing: the same binary playing a long tab into a file;
//   - onsets: a rendered tab at 130 beats a minute (steps of 115.38 ms),
//     every note's onset against its scheduled time;
//   - rendering: a full tab (20 staves) to WAV, against its length.
//
//   fretly_bench_sound [--runs N] [--seconds S] [PROGRAM]

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <variant>

#include "Figures.h"
#include "ProcessStats.h"
#include "PtyMeasures.h"
#include "core/EditorState.h"
#include "files/WorkFileFormat.h"
#include "music/TabMusic.h"
#include "sound/SoundSetup.h"
#include "sound/Synthesizer.h"
#include "sound/WavRender.h"
#include "support/MusicFixtures.h"
#include "support/SoundAnalysis.h"
#include "support/SoundMissing.h"

namespace {

using Figures::fixed;
using Figures::largest;
using Figures::median;
using Figures::printRow;

using namespace std::chrono;

struct Options {
    std::string program = FRETLY_BINARY;
    int runs = 10;
    int seconds = 5;
};

Options parseOptions(int argc, char** argv)
{
    Options options;
    Figures::readCommandLine(argc, argv, options.program, {{"--runs", &options.runs}, {"--seconds", &options.seconds}});
    return options;
}

std::string bytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeWorkFile(const std::filesystem::path& path, const TabDocument& document)
{
    std::ofstream(path, std::ios::binary) << WorkFileFormat::write(document, EditorState{});
}

// From "P" to "Playing" on the screen, in a fresh process each run.
std::vector<double> untilPlaying(const Options& options, double& firstOnsetMs)
{
    std::vector<double> times;
    ::setenv("FRETLY_AUDIO", "file:played.wav", 1);
    for (int run = 0; run < options.runs; ++run) {
        PtySession session({options.program, "one.frx"}, [](const std::filesystem::path& folder) {
            auto document = std::make_unique<TabDocument>();
            (*document)[Tab::cellIndex(0, 2, 0)] = "0";
            writeWorkFile(folder / "one.frx", *document);
        });
        if (!session.waitUntil(PtyMeasures::showsMainScreen, seconds(5)))
            throw std::runtime_error("no main screen");
        session.readFor(300ms);
        const auto start = steady_clock::now();
        session.send("P");
        if (!session.waitForText("Playing", seconds(5)))
            throw std::runtime_error("\"P\" did not play");
        times.push_back(duration<double, std::milli>(steady_clock::now() - start).count());
        session.readFor(500ms);
        const std::string wav = bytesOf(session.folder() / "played.wav");
        const auto samples = SoundAnalysis::leftChannel(wav);
        if (samples)
            firstOnsetMs = SoundAnalysis::onsetMs(*samples, 0, 100).value_or(-1);
        session.send("z");
        session.readFor(300ms);
        PtyMeasures::quit(session);
    }
    return times;
}

double cpuWhilePlaying(const Options& options)
{
    ::setenv("FRETLY_AUDIO", "file:played.wav", 1);
    PtySession session({options.program, "full.frx"},
                       [](const std::filesystem::path& folder) { writeWorkFile(folder / "full.frx", *MusicFixtures::fullTab()); });
    if (!session.waitUntil(PtyMeasures::showsMainScreen, seconds(5)))
        throw std::runtime_error("no main screen");
    session.send("P");
    if (!session.waitForText("Playing", seconds(5)))
        throw std::runtime_error("\"P\" did not play");
    session.readFor(500ms);
    const pid_t pid = session.process().pid();
    const ProcessStats::CpuTime before = ProcessStats::cpuTime(pid);
    session.readFor(seconds(options.seconds));
    const ProcessStats::CpuTime after = ProcessStats::cpuTime(pid);
    session.send("z");
    session.readFor(300ms);
    PtyMeasures::quit(session);
    return 100 * 1e-9 * static_cast<double>(after.scheduledNanoseconds - before.scheduledNanoseconds) /
           options.seconds;
}

// Notes a second apart, each after a short muted note that ends the one
// before, at 130 beats a minute; the largest distance of an onset from its
// scheduled time.
double worstOnsetMs(Synthesizer& synthesizer, int& notes)
{
    auto document = std::make_unique<TabDocument>();
    document->tempo = 130;
    constexpr int stepsApart = 9;
    std::vector<int> steps;
    for (int step = 0; step + stepsApart < Tab::Columns * 3; step += stepsApart) {
        const int staff = step / Tab::Columns, column = step % Tab::Columns;
        (*document)[Tab::cellIndex(staff, 2, column)] = "x";
        const int noteStep = step + 4;
        (*document)[Tab::cellIndex(noteStep / Tab::Columns, 2, noteStep % Tab::Columns)] =
            std::string(1, "02479"[steps.size() % 5]);
        steps.push_back(noteStep);
    }
    const Music::Piece piece = Music::read(*document);
    const auto samples = SoundAnalysis::leftChannel(WavRender::render(synthesizer, piece));
    double worst = 0;
    for (int step : steps) {
        const double scheduled = step * piece.secondsPerStep() * 1000;
        const auto onset = SoundAnalysis::onsetMs(*samples, scheduled - 20, scheduled + 50);
        worst = std::max(worst, onset ? std::abs(*onset - scheduled) : 1e9);
    }
    notes = static_cast<int>(steps.size());
    return worst;
}

int run(const Options& options)
{
    const auto found = SoundSetup::find(MachineSound().system);
    if (const auto* problem = std::get_if<SoundSetup::Problem>(&found)) {
        std::fprintf(stderr, "fretly_bench_sound: %s\n", std::string(SoundSetup::message(*problem)).c_str());
        return 1;
    }
    std::printf("SoundFont: %s\n\n", std::get<SoundSetup::Found>(found).soundFont.c_str());
    printRow("figure", "measured", "bar");

    double firstOnsetMs = -1;
    const std::vector<double> playing = untilPlaying(options, firstOnsetMs);
    printRow("\"P\" to \"Playing\", median of " + std::to_string(options.runs),
             fixed(median(playing), 1) + " ms (max " + fixed(largest(playing), 1) +
                 ")");
    printRow("first note's onset in the file", fixed(firstOnsetMs, 2) + " ms");
    printRow("\"P\" to the first note", fixed(median(playing) + firstOnsetMs, 1) + " ms", "< 150 ms");

    int notes = 0;
    const double worst = worstOnsetMs(*MachineSound().synthesizer, notes);
    printRow("onsets, worst of " + std::to_string(notes) + " notes", fixed(worst, 2) + " ms", "<= 2 ms");

    const auto tab = MusicFixtures::fullTab();
    const Music::Piece piece = Music::read(*tab);
    MachineSound sound;
    const auto start = steady_clock::now();
    const std::string wav = WavRender::render(*sound.synthesizer, piece);
    const double seconds = duration<double>(steady_clock::now() - start).count();
    const double length = piece.steps * piece.secondsPerStep();
    printRow("full tab to WAV (" + fixed(length, 0) + " s of sound)",
             fixed(seconds * 1000, 0) + " ms, " + fixed(length / seconds, 0) + " x real time", ">= 20 x");

    printRow("CPU while playing into a file, " + std::to_string(options.seconds) + " s",
             fixed(cpuWhilePlaying(options), 2) + " % of one core", "< 5 %");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        return run(parseOptions(argc, argv));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fretly_bench_sound: %s\n", error.what());
        return 1;
    }
}
