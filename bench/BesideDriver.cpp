// fretly_bench_beside: Fretly and another terminal editor (nano unless
// named) in turn, each in a fresh 80 x 25 pseudo-terminal given the same
// keys: idle cost, bytes and latency per key, peak memory. Beside them
// stands what a blinking cursor costs at the least on this machine
// (fretly_bench_blinker). The rounds alternate, so that a machine that
// gets busier or quieter on the way weighs on both alike.
//
//   fretly_bench_beside [--rounds N] [--idle SECONDS] [--beside PROGRAM] [FRETLY]
//
// A figure that misses its bar is marked, and the exit status is then 1.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Figures.h"
#include "ProcessStats.h"
#include "PtyMeasures.h"
#include "support/WorkingFolder.h"

namespace {

using namespace std::chrono;
using Figures::fixed;
using Figures::largest;
using Figures::median;

constexpr int presses = 20;  // of Right along a line, then of "7"
constexpr double rssRatioBar = 1.05;
constexpr double idleCpuBar = 0.02;  // per cent of one core

struct Options {
    std::string program = FRETLY_BINARY;
    std::string beside = "nano";
    int rounds = 5;
    int idleSeconds = 10;
};

Options parseOptions(int argc, char** argv)
{
    Options options;
    Figures::readCommandLine(argc, argv, options.program,
                             {{"--rounds", &options.rounds}, {"--idle", &options.idleSeconds}},
                             {{"--beside", &options.beside}});
    return options;
}

using Effect = std::function<bool(const VirtualScreen&, int press)>;

// A program as the rounds run it: how it starts, when its screen is there
// and where each press shows.
struct Subject {
    std::string name;
    PtyMeasures::Command command;
    PtySession::Prepare prepare;
    PtySession::Condition ready;
    Effect movedRight;  // the press'th Right has moved the cursor
    Effect typed;       // the press'th "7" stands after the Rights
};

// The editor: its block cursor moves along the top string, the digits
// follow.
Subject fretly(const std::string& program)
{
    return {"Fretly", {program}, {}, PtyMeasures::showsMainScreen,
            [](const VirtualScreen& s, int press) { return s.text(1, 6 + press, 1) == "█"; },
            [](const VirtualScreen& s, int press) { return s.text(1, 5 + presses + press, 1) == "7"; }};
}

// The other editor, set up as its package sets it up, on a file of one line
// as long as a staff line: its cursor is the terminal's own, on the line
// below its title bar.
Subject other(const std::string& program)
{
    const std::string line(68, '-');
    return {std::filesystem::path(program).filename().string(),
            {program, "line.txt"},
            [line](const std::filesystem::path& folder) { putFile(folder / "line.txt", line + "\n"); },
            [line](const VirtualScreen& s) { return s.text(2, 1, 68) == line; },
            [](const VirtualScreen& s, int press) { return s.cursor() == VirtualScreen::Place{2, 2 + press}; },
            [](const VirtualScreen& s, int press) { return s.text(2, 1 + presses + press, 1) == "7"; }};
}

struct Round {
    PtyMeasures::IdleFigures idle;
    PtyMeasures::KeyFigures rights;
    PtyMeasures::KeyFigures digits;
    double peakKb = 0;
};

Round runRound(const Subject& subject, seconds idle)
{
    PtySession session(subject.command, subject.prepare);
    if (!session.waitUntil(subject.ready, seconds(5)))
        throw std::runtime_error(subject.name + " did not show its screen (is it installed?)");
    Round round;
    round.idle = PtyMeasures::idle(session, idle);
    round.rights = PtyMeasures::keys(session, "<Right>", presses, subject.movedRight);
    round.digits = PtyMeasures::keys(session, "7", presses, subject.typed);
    round.peakKb = static_cast<double>(ProcessStats::peakResidentKb(session.process().pid()));
    return round;
}

// The idle cost of the least blinking cursor.
PtyMeasures::IdleFigures blinkerIdle(seconds idle)
{
    PtySession session({FRETLY_BLINKER});
    return PtyMeasures::idle(session, idle, std::nullopt);
}

// One figure of every round, then its median.
template <typename Figure>
double medianOf(const std::vector<Round>& rounds, Figure figure)
{
    std::vector<double> values;
    for (const Round& round : rounds)
        values.push_back(figure(round));
    return median(values);
}

void printRow(const std::string& figure, const std::string& ours, const std::string& theirs, const std::string& bar)
{
    std::printf("%-44s %-16s %-16s %s\n", figure.c_str(), ours.c_str(), theirs.c_str(), bar.c_str());
}

int run(const Options& options)
{
    const Subject subjects[] = {fretly(options.program), other(options.beside)};
    std::vector<Round> rounds[2];
    std::vector<double> blinkerCpu;
    for (int round = 0; round < options.rounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            const int which = (round + turn) % 2;
            rounds[which].push_back(runRound(subjects[which], seconds(options.idleSeconds)));
        }
        blinkerCpu.push_back(blinkerIdle(seconds(options.idleSeconds)).scheduledCpuPercent);
    }

    const auto both = [&](auto figure) { return std::pair{medianOf(rounds[0], figure), medianOf(rounds[1], figure)}; };
    const auto peak = both([](const Round& r) { return r.peakKb; });
    const auto rightBytes = both([](const Round& r) { return median(r.rights.bytes); });
    const auto digitBytes = both([](const Round& r) { return median(r.digits.bytes); });
    const auto rightLatency = both([](const Round& r) { return median(r.rights.latencyMs); });
    const auto rightSlowest = both([](const Round& r) { return largest(r.rights.latencyMs); });
    const auto digitLatency = both([](const Round& r) { return median(r.digits.latencyMs); });
    const auto idleCpu = both([](const Round& r) { return r.idle.scheduledCpuPercent; });
    const auto idleTicks = both([](const Round& r) { return r.idle.statCpuPercent; });
    const auto idleBytes = both([](const Round& r) { return static_cast<double>(r.idle.bytes); });
    const auto halves = both([](const Round& r) { return static_cast<double>(r.idle.blinkHalves); });

    const std::string& name = subjects[1].name;
    std::printf("%s beside %s: %d alternating rounds, each program in a fresh 80 x 25 pseudo-terminal,\n"
                "TERM=xterm-256color, LC_ALL=C.UTF-8; medians of the rounds\n\n",
                options.program.c_str(), options.beside.c_str(), options.rounds);
    printRow("figure", "Fretly", name, "bar");
    Figures::Bars bars;
    const auto row = [&](const std::string& figure, std::pair<double, double> values, int decimals,
                         const std::string& unit, const std::string& bar = "", bool met = true) {
        printRow(figure, fixed(values.first, decimals) + unit, fixed(values.second, decimals) + unit,
                 bar + bars.mark(met));
    };
    row("peak RSS (VmHWM), kB", peak, 0, "", "Fretly <= " + fixed(rssRatioBar, 2) + " x " + name + " (" +
        fixed(peak.first / peak.second, 3) + " x)", peak.first <= rssRatioBar * peak.second);
    row("bytes per Right", rightBytes, 0, "", "Fretly <= " + name, rightBytes.first <= rightBytes.second);
    row("bytes per \"7\"", digitBytes, 0, "");
    row("Right: latency, median", rightLatency, 2, " ms");
    row("Right: latency, slowest (median of rounds)", rightSlowest, 2, " ms");
    row("\"7\": latency, median", digitLatency, 2, " ms");
    const std::string idle = std::to_string(options.idleSeconds) + " s";
    row("idle CPU over " + idle + " (scheduler)", idleCpu, 4, " %", "Fretly <= " + fixed(idleCpuBar, 2) + " %",
        idleCpu.first <= idleCpuBar);
    row("idle CPU over " + idle + " (utime+stime)", idleTicks, 3, " %");
    row("bytes written idle over " + idle, idleBytes, 0, "");
    row("blink halves seen", halves, 0, "");
    std::printf("\nthe least a blinking cursor costs here (fretly_bench_blinker: one wait and one write\n"
                "of a cell a half): %s %% of one core, median of %d\n",
                fixed(median(blinkerCpu), 4).c_str(), options.rounds);
    return bars.status();
}

}  // namespace

int main(int argc, char** argv)
{
    return Figures::runDriver("fretly_bench_beside", [&] { return run(parseOptions(argc, argv)); });
}
