// fretly_bench_pty: runs the editor in a pseudo-terminal and prints its
// start-up time, memory, idle cost and the cost of single key presses. A
// figure that misses its bar is marked, and the exit status is then 1.
//
//   fretly_bench_pty [--runs N] [--idle SECONDS] [PROGRAM]

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Figures.h"
#include "ProcessStats.h"
#include "files/WorkFileFormat.h"
#include "support/WorkingFolder.h"
#include "PtyMeasures.h"

namespace {

using Figures::fixed;
using Figures::largest;
using Figures::median;
using Figures::printRow;

constexpr int presses = 20;  // per key; the digits follow the arrows on one staff line
constexpr int fullTabLoads = 120;  // of two tabs with a note in every cell, in turn

struct Options {
    std::string program = FRETLY_BINARY;
    int runs = 20;
    int idleSeconds = 10;
};

Options parseOptions(int argc, char** argv)
{
    Options options;
    Figures::readCommandLine(argc, argv, options.program, {{"--runs", &options.runs}, {"--idle", &options.idleSeconds}});
    return options;
}

// A screen that stays open over the main screen until Escape closes it.
struct Popup {
    const char* name;
    const char* key;    // opens it
    const char* shows;  // a text it shows once drawn
    std::optional<VirtualScreen::Place> flickers;  // where something blinks while it is open
};

const Popup popups[] = {
    {"help page 1", "<F1>", "Fretly Help", std::nullopt},
    {"options", "<F5>", "*Set Options*", std::nullopt},
    {"the Chord Maker", "C", "Chord Maker", VirtualScreen::Place{4, 6}},  // the marker at the first chord
};

// The editor runs in a folder holding the shipped data files.
void copyDataFiles(const std::filesystem::path& folder)
{
    for (const auto& file : std::filesystem::directory_iterator(FRETLY_DATA_DIR))
        std::filesystem::copy_file(file.path(), folder / file.path().filename());
}

// Two work files with a note in every cell, a different one in each.
void putFullTabs(const std::filesystem::path& folder)
{
    for (const char note : {'1', '2'}) {
        TabDocument document;
        document.cells.fill(std::string(1, note));
        putFile(folder / (std::string("full") + note + ".frx"), WorkFileFormat::write(document, EditorState{}));
    }
}

// The peak memory after many Loads of full tabs, each a change of every
// cell for undo to keep.
long peakAfterFullTabLoads(const PtyMeasures::Command& command)
{
    PtySession session(command, putFullTabs);
    if (!session.waitForText("(Press [F1] for help)", std::chrono::seconds(5)))
        throw std::runtime_error("the editor did not start");
    PtyMeasures::loads(session, {"full1", "full2"}, fullTabLoads);
    const long peakKb = ProcessStats::peakResidentKb(session.process().pid());
    PtyMeasures::quit(session);
    return peakKb;
}

#ifdef FRETLY_FAULTY
// "7" typed along the top string of the editor built with its test seams,
// every flush to the disk taking 200 ms: the recovery journal is written
// meanwhile, a second after the first digit and every half second on.
PtyMeasures::KeyFigures digitsWhileFlushesAreSlow()
{
    PtySession session({"/usr/bin/env", "FRETLY_SLOW_FSYNC=200", FRETLY_FAULTY});
    if (!session.waitForText("(Press [F1] for help)", std::chrono::seconds(5)))
        throw std::runtime_error("the editor did not start");
    const PtyMeasures::KeyFigures digits = PtyMeasures::keys(
        session, "7", presses,
        [](const VirtualScreen& screen, int press) { return screen.text(1, 5 + press, 1) == "7"; });
    PtyMeasures::quit(session);
    return digits;
}
#endif

constexpr double idleCpuBar = 0.1;  // per cent of one core, in clock ticks
constexpr double bytesPerHalfBar = 32;

// The idle figures with their bars; where something blinks, the bytes of
// one of its halves too.
void printIdle(Figures::Bars& bars, const std::string& where, const std::string& idleTime,
               const PtyMeasures::IdleFigures& idle, bool blinks)
{
    bars.row("idle CPU " + where + " over " + idleTime + " (utime+stime)", fixed(idle.statCpuPercent, 3) + " %",
             "<= " + fixed(idleCpuBar, 1) + " %", idle.statCpuPercent <= idleCpuBar);
    printRow("idle CPU " + where + " over " + idleTime + " (scheduler)", fixed(idle.scheduledCpuPercent, 4) + " %");
    printRow("bytes written " + where + " over " + idleTime, std::to_string(idle.bytes));
    if (!blinks)
        return;
    const double perHalf = idle.blinkHalves ? static_cast<double>(idle.bytes) / idle.blinkHalves : 0;
    bars.row("bytes per blink half " + where + " (" + std::to_string(idle.blinkHalves) + " halves)",
             fixed(perHalf, 1), "<= " + fixed(bytesPerHalfBar, 0) + ", and it blinks",
             idle.blinkHalves > 0 && perHalf <= bytesPerHalfBar);
}

void printKey(const std::string& name, const PtyMeasures::KeyFigures& key)
{
    printRow("key " + name + ": latency median / max",
             fixed(median(key.latencyMs), 2) + " / " + fixed(largest(key.latencyMs), 2) + " ms");
    printRow("key " + name + ": bytes median / max",
             fixed(median(key.bytes), 0) + " / " + fixed(largest(key.bytes), 0));
}

int run(const Options& options)
{
    using namespace std::chrono;
    const PtyMeasures::Command command{options.program};
    const std::vector<double> startUp = PtyMeasures::startUpTimes(command, options.runs);

    PtySession session(command, copyDataFiles);
    PtyMeasures::waitForMainScreen(session);
    const PtyMeasures::IdleFigures idle = PtyMeasures::idle(session, seconds(options.idleSeconds));
    std::vector<PtyMeasures::IdleFigures> popupIdle;
    for (const Popup& popup : popups) {
        session.send(popup.key);
        if (!session.waitForText(popup.shows, std::chrono::seconds(5)))
            throw std::runtime_error(std::string(popup.name) + " did not open");
        popupIdle.push_back(PtyMeasures::idle(session, seconds(options.idleSeconds), popup.flickers));
        session.send("<Esc>");
        const auto stavesBack = [](const VirtualScreen& screen) { return screen.text(1, 1, 4) == " E +"; };
        if (!session.waitUntil(stavesBack, std::chrono::seconds(5)))
            throw std::runtime_error(std::string(popup.name) + " did not close");
    }
    const PtyMeasures::KeyFigures arrows = PtyMeasures::keys(
        session, "<Right>", presses,
        [](const VirtualScreen& screen, int press) { return screen.text(1, 6 + press, 1) == "█"; });
    const PtyMeasures::KeyFigures digits = PtyMeasures::keys(
        session, "7", presses,
        [](const VirtualScreen& screen, int press) { return screen.text(1, 5 + presses + press, 1) == "7"; });
    const long peakKb = ProcessStats::peakResidentKb(session.process().pid());
    PtyMeasures::quit(session);
    const long loadsPeakKb = peakAfterFullTabLoads(command);
#ifdef FRETLY_FAULTY
    const PtyMeasures::KeyFigures slowDisk = digitsWhileFlushesAreSlow();
#endif

    const std::string idleTime = std::to_string(options.idleSeconds) + " s";
    std::printf("%s in an 80 x 25 pseudo-terminal, TERM=xterm-256color, LC_ALL=C.UTF-8\n\n",
                options.program.c_str());
    Figures::Bars bars;
    printRow("figure", "measured", "bar");
    bars.row("start-up to full screen, median of " + std::to_string(options.runs), fixed(median(startUp), 2) + " ms",
             "<= 20 ms", median(startUp) <= 20);
    printRow("start-up, slowest", fixed(largest(startUp), 2) + " ms");
    bars.row("peak RSS (VmHWM)", fixed(static_cast<double>(peakKb) / 1024, 2) + " MB", "<= 5 MB",
             peakKb <= 5 * 1024);
    bars.row("peak RSS after " + std::to_string(fullTabLoads) + " Loads of two full tabs",
             fixed(static_cast<double>(loadsPeakKb) / 1024, 2) + " MB", "< 48 MB", loadsPeakKb < 48 * 1024);
    printIdle(bars, "blinking", idleTime, idle, true);
    for (std::size_t i = 0; i < std::size(popups); ++i)
        printIdle(bars, std::string("in ") + popups[i].name, idleTime, popupIdle[i], popups[i].flickers.has_value());
    printKey("<Right>", arrows);
    printKey("\"7\"", digits);
#ifdef FRETLY_FAULTY
    printKey("\"7\", every fsync 200 ms", slowDisk);
#endif
    return bars.status();
}

}  // namespace

int main(int argc, char** argv)
{
    return Figures::runDriver("fretly_bench_pty", [&] { return run(parseOptions(argc, argv)); });
}
