#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/PtySession.h"

// The measurements of the editor run in a pseudo-terminal.
namespace PtyMeasures {

using Command = std::vector<std::string>;

// The whole main screen is there: its last box row shows the help hint.
bool showsMainScreen(const VirtualScreen& screen);
void waitForMainScreen(PtySession& session);

// Milliseconds from the start of the process until the main screen is
// complete, one figure per run.
std::vector<double> startUpTimes(const Command& command, int runs);

struct IdleFigures {
    double statCpuPercent = 0;       // utime + stime, of one core
    double scheduledCpuPercent = 0;  // the scheduler's exact figure
    std::size_t bytes = 0;           // written to the terminal
    int blinkHalves = 0;             // changes seen at the place watched
};

// The editor's cursor, where it blinks at start.
inline constexpr VirtualScreen::Place startCursor{1, 5};

// Leaves the program alone, once it has shown its screen and half a second
// has passed, watching the place where something blinks, if anything does.
IdleFigures idle(PtySession& session, std::chrono::seconds duration,
                 std::optional<VirtualScreen::Place> watched = startCursor);

struct KeyFigures {
    std::vector<double> latencyMs;  // from sending until the effect shows
    std::vector<double> bytes;      // written from sending until the next press
};

// Presses the key count times, 100 ms apart, each time waiting until
// shown(press) holds.
KeyFigures keys(PtySession& session, std::string_view key, int count,
                const std::function<bool(const VirtualScreen&, int press)>& shown);

// Loads the work files in turn, `count` Loads in all, each answered and
// waited for until the prompt row is blank again.
void loads(PtySession& session, const std::vector<std::string>& names, int count);

// Answers the quit question and waits for the end.
void quit(PtySession& session);

}  // namespace PtyMeasures
