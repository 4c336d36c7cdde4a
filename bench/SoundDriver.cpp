// fretly_bench_sound: the figures of sound.
//   - "P" to the first note: the real binary in a pseudo-terminal with
//     FRETLY_AUDIO=file:..., from sending "P" until "Playing" shows (the
//     library and SoundFont loaded, the notes handed to the sequencer), plus
//     where the first note begins in the file written;
//   - CPU while playing: the same binary playing a long tab into a file;
//   - onsets: a rendered tab at 130 beats a minute (steps of 115.38 ms),
//     every note's onset against its scheduled time;
//   - rendering: a full tab (20 staves) to WAV, against its length;
//   - memory of a WAV file: the longest tab there is (every staff full at
//     20 beats a minute, 17 minutes of sound, a file of 180 MB) written by
//     "o" in the editor against the editor's own peak before and after a
//     "P", and exported as WAV against a one-note tab exported as WAV;
//   - Escape during that "o": from the key until the prompt row is clear.
//
//   fretly_bench_sound [--runs N] [--seconds S] [PROGRAM]

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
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
#include "support/TempFolder.h"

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

// The peak resident memory (MB) of the program run to its end in the
// folder with these arguments: its VmHWM, which only grows, read until it
// ends. (The kernel's figure for a finished child counts what this process
// held before the child became the program.)
double peakMbOfRun(const std::string& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& folder)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const int nowhere = ::open("/dev/null", O_WRONLY);
        ::dup2(nowhere, STDOUT_FILENO);
        ::dup2(nowhere, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        if (::chdir(folder.c_str()) == 0)
            ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    long peakKb = 0;
    int status = 0;
    const std::string exe = "/proc/" + std::to_string(child) + "/exe";
    while (child > 0 && ::waitpid(child, &status, WNOHANG) == 0) {
        std::error_code unknown;
        // Until the child runs the program, its memory is this process's.
        if (std::filesystem::read_symlink(exe, unknown) == std::filesystem::path(program)) {
            try {
                peakKb = std::max(peakKb, ProcessStats::peakResidentKb(child));
            } catch (const std::runtime_error&) {
                // It has just ended: no figure of its memory is left to read.
            }
        }
        std::this_thread::sleep_for(10ms);
    }
    if (child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the export " + arguments.back() + " failed");
    return peakKb / 1024.0;
}

struct ExportMemory {
    double longest;  // the longest tab as WAV
    double oneNote;  // a one-note tab as WAV
};

ExportMemory exportMemory(const Options& options)
{
    const TempFolder folder;
    writeWorkFile(folder.path() / "longest.frx", *MusicFixtures::fullTab(20));
    auto one = std::make_unique<TabDocument>();
    (*one)[Tab::cellIndex(0, 2, 0)] = "0";
    writeWorkFile(folder.path() / "one.frx", *one);
    const auto exportOf = [&](const char* in, const char* out) {
        return peakMbOfRun(options.program, {"--export", in, out}, folder.path());
    };
    return {exportOf("longest.frx", "longest.wav"), exportOf("one.frx", "one.wav")};
}

struct EditorMemory {
    double atRest;       // the longest tab loaded
    double afterPlay;    // after a "P" stopped at once: the library and SoundFont loaded
    double afterOutput;  // after "o longest.wav"
    double outputSeconds;
    double escapeMs;     // from Escape during a second "o" until the prompt row is clear
};

// "o" with a name of a WAV file, answering "Replace it?" where it is asked,
// until its progress shows.
void startWavOutput(PtySession& session, bool replaces)
{
    session.send("o");
    if (!session.waitForText("Enter Filename", seconds(5)))
        throw std::runtime_error("no file name asked");
    session.send("longest.wav<Enter>");
    if (replaces) {
        if (!session.waitForText("Replace it?", seconds(5)))
            throw std::runtime_error("no \"Replace it?\"");
        session.send("y");
    }
}

EditorMemory editorMemory(const Options& options)
{
    ::setenv("FRETLY_AUDIO", "file:played.wav", 1);
    PtySession session({options.program, "longest.frx"}, [](const std::filesystem::path& folder) {
        writeWorkFile(folder / "longest.frx", *MusicFixtures::fullTab(20));
    });
    if (!session.waitUntil(PtyMeasures::showsMainScreen, seconds(5)))
        throw std::runtime_error("no main screen");
    session.readFor(300ms);
    const pid_t pid = session.process().pid();
    EditorMemory memory{};
    memory.atRest = ProcessStats::peakResidentKb(pid) / 1024.0;
    session.send("P");
    if (!session.waitForText("Playing", seconds(5)))
        throw std::runtime_error("\"P\" did not play");
    session.send("z");
    session.readFor(300ms);
    memory.afterPlay = ProcessStats::peakResidentKb(pid) / 1024.0;
    const auto clear = [](const VirtualScreen& screen) { return screen.text(23, 1, 30) == std::string(30, ' '); };
    const auto start = steady_clock::now();
    startWavOutput(session, false);
    if (!session.waitForText("Writing", seconds(5)) || !session.waitUntil(clear, seconds(300)))
        throw std::runtime_error("\"o\" did not write the file");
    memory.outputSeconds = duration<double>(steady_clock::now() - start).count();
    memory.afterOutput = ProcessStats::peakResidentKb(pid) / 1024.0;
    startWavOutput(session, true);
    if (!session.waitForText("Writing", seconds(5)))
        throw std::runtime_error("no progress shown");
    const auto escape = steady_clock::now();
    session.send("<Esc>");
    if (!session.waitUntil(clear, seconds(5)))
        throw std::runtime_error("Escape did not cancel the output");
    memory.escapeMs = duration<double, std::milli>(steady_clock::now() - escape).count();
    PtyMeasures::quit(session);
    return memory;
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
    WavRender::Rendering rendering(*sound.synthesizer, piece);
    while (!rendering.finished())
        rendering.renderNext([](std::string_view) {});
    const double seconds = duration<double>(steady_clock::now() - start).count();
    const double length = piece.steps * piece.secondsPerStep();
    printRow("full tab to WAV (" + fixed(length, 0) + " s of sound)",
             fixed(seconds * 1000, 0) + " ms, " + fixed(length / seconds, 0) + " x real time", ">= 20 x");

    printRow("CPU while playing into a file, " + std::to_string(options.seconds) + " s",
             fixed(cpuWhilePlaying(options), 2) + " % of one core", "< 5 %");

    const EditorMemory editor = editorMemory(options);
    printRow("editor peak RSS, longest tab loaded", fixed(editor.atRest, 1) + " MB");
    const ExportMemory exported = exportMemory(options);
    printRow("peak RSS, longest tab exported as WAV (180 MB)", fixed(exported.longest, 1) + " MB",
             "< at rest + 16 MB");
    printRow("peak RSS, one-note tab exported as WAV", fixed(exported.oneNote, 1) + " MB");
    printRow("editor peak RSS after a \"P\"", fixed(editor.afterPlay, 1) + " MB");
    printRow("editor peak RSS after \"o longest.wav\" (" + fixed(editor.outputSeconds, 1) + " s)",
             fixed(editor.afterOutput, 1) + " MB", "< at rest + 16 MB");
    printRow("Escape during \"o\" to a clear prompt row", fixed(editor.escapeMs, 0) + " ms");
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
