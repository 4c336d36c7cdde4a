/*
 * Drives the editor through a pseudo-terminal session and turns what comes back into figures:
 * start-up times, idle CPU and output, and the latency and bytes of key presses. The functions
 * that take a session share its screen and running byte count, so each figure is a difference
 * between two readings around a wait. The session must already show the main screen before keys
 * are sent or idling is measured. A wait that runs out throws, except where running out is the
 * expected end.
 */
#include "PtyMeasures.h"

#include <stdexcept>

#include "ProcessStats.h"

namespace PtyMeasures {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto patience = 5s;
constexpr auto betweenPresses = 100ms;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

void waitForMainScreen(PtySession& session)
{
    if (!session.waitUntil(showsMainScreen, patience))
        throw std::runtime_error("the main screen did not appear");
}

bool showsMainScreen(const VirtualScreen& screen)
{
    // The length must equal that of the hint, 21 characters, or the comparison can never hold.
    return screen.text(22, 28, 21) == "(Press [F1] for help)";
}

std::vector<double> startUpTimes(const Command& command, int runs)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        // The clock starts before the session is constructed, so launching the process counts;
        // tearing the session down falls after the reading.
        const Clock::time_point start = Clock::now();
        PtySession session(command);
        waitForMainScreen(session);
        times.push_back(millisecondsSince(start));
    }
    return times;
}

IdleFigures idle(PtySession& session, std::chrono::seconds duration, std::optional<VirtualScreen::Place> watched)
{
    session.readFor(500ms);  // let start-up settle
    const pid_t pid = session.process().pid();
    const ProcessStats::CpuTime before = ProcessStats::cpuTime(pid);
    const std::size_t bytesBefore = session.bytesReceived();

    IdleFigures figures;
    const auto watchedText = [&](const VirtualScreen& screen) {
        // With no place watched both sides of the later comparison are empty, so blinkHalves stays
        // 0.
        return watched ? screen.text(watched->row, watched->column, 1) : std::string();
    };
    std::string shown = watchedText(session.screen());
    session.waitUntil(
        [&](const VirtualScreen& screen) {
            if (watchedText(screen) != shown) {
                shown = watchedText(screen);
                ++figures.blinkHalves;
            }
            // Never satisfied on purpose: the wait then lasts the whole duration while the screen
            // is still observed.
            return false;
        },
        duration);

    const ProcessStats::CpuTime after = ProcessStats::cpuTime(pid);
    const double seconds = std::chrono::duration<double>(duration).count();
    // One 10 ms tick over 10 s gives 100 * 0.01 / 10 = 0.1 per cent, the finest step at that
    // length.
    figures.statCpuPercent = 100 * (after.statSeconds - before.statSeconds) / seconds;
    figures.scheduledCpuPercent =
        100 * 1e-9 * static_cast<double>(after.scheduledNanoseconds - before.scheduledNanoseconds) / seconds;
    figures.bytes = session.bytesReceived() - bytesBefore;
    return figures;
}

KeyFigures keys(PtySession& session, std::string_view key, int count,
                const std::function<bool(const VirtualScreen&, int press)>& shown)
{
    KeyFigures figures;
    // Output still arriving from earlier input is taken in here, so it is not charged to the first
    // press.
    session.readFor(betweenPresses);
    for (int press = 0; press < count; ++press) {
        const std::size_t bytesBefore = session.bytesReceived();
        const Clock::time_point start = Clock::now();
        session.send(key);
        if (!session.waitUntil([&](const VirtualScreen& screen) { return shown(screen, press); }, patience))
            throw std::runtime_error("no effect of key " + std::string(key));
        // Taken before the remaining output is read, so that wait does not count as latency; an
        // effect after 30 ms leaves about 70 ms of reading.
        figures.latencyMs.push_back(millisecondsSince(start));
        // Whatever else the press makes the program write comes meanwhile.
        session.readFor(std::chrono::duration_cast<std::chrono::milliseconds>(start + betweenPresses - Clock::now()));
        figures.bytes.push_back(static_cast<double>(session.bytesReceived() - bytesBefore));
    }
    return figures;
}

void loads(PtySession& session, const std::vector<std::string>& names, int count)
{
    const auto promptShows = [&](const std::string& text) {
        if (!session.waitUntil([&](const VirtualScreen& screen) { return screen.text(23, 1, static_cast<int>(text.size())) == text; },
                               patience))
            throw std::runtime_error("no \"" + text + "\" on the prompt row");
    };
    for (int k = 0; k < count; ++k) {
        session.send("l");
        promptShows("Enter Filename:? ");
        session.send(names[static_cast<std::size_t>(k) % names.size()] + "<Enter>");
        // The first Load must meet no unsaved changes, as no question is expected then; each later
        // one must be asked.
        if (k > 0) {
            promptShows("Lose all changes? (y/n)");
            session.send("y");
        }
        // A blank row marks the Load as done, so the next "l" is not sent into an open prompt.
        promptShows(std::string(40, ' '));
    }
}

void quit(PtySession& session)
{
    session.send("q");
    // A question that does not appear is no error here; only a process that fails to end throws.
    if (session.waitForText("(y/n)", patience))
        session.send("y");
    if (!session.waitForExit(patience))
        throw std::runtime_error("the editor did not quit");
}

}  // namespace PtyMeasures
