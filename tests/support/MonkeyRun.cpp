#include "support/MonkeyRun.h"

#include <algorithm>
#include <exception>

#include "support/Harness.h"
#include "support/MonkeyChecks.h"
#include "support/WorkingFolder.h"

namespace Monkey {
namespace {

// Thrown by the check after a pass; no std::exception, so that nothing in
// the editor can take it for one of its own.
struct FaultFound {
    std::string fault;
};

// Plays keys from `first` on through one life of the editor; true when it
// quit.
bool playOneRun(const Keys& keys, std::size_t& first, Outcome& outcome)
{
    Harness harness("");
    ScriptTerminal& terminal = harness.terminal();
    terminal.sendShownTo([&](const TextScreen& screen) { outcome.views.see(screen); });
    const Keys rest(keys.begin() + static_cast<std::ptrdiff_t>(first), keys.end());
    const auto check = [&] {
        if (harness.editor().quitRequested)
            return;
        if (std::string fault = faultBetweenPasses(harness.editor()); !fault.empty())
            throw FaultFound{std::move(fault)};
    };
    const auto delivered = [&] { return first + rest.size() - terminal.keysLeft(); };
    try {
        harness.run(script(rest, terminal.elapsedMs()), check);
    } catch (const FaultFound& found) {
        outcome.fault = found.fault;
    } catch (const std::exception& e) {
        outcome.fault = std::string("exception: ") + e.what();
    }
    first = outcome.keysUsed = delivered();
    return harness.quit() && outcome.fault.empty();
}

bool failsTheSameWay(const Keys& keys, const std::string& check)
{
    const Outcome outcome = play(keys);
    return !outcome.fault.empty() && checkOf(outcome.fault) == check;
}

}  // namespace

Outcome play(const Keys& keys)
{
    const WorkingFolder working(FRETLY_DATA_DIR);
    Outcome outcome;
    for (std::size_t first = 0; first < keys.size();)
        if (!playOneRun(keys, first, outcome))
            break;
    return outcome;
}

Keys shrink(const Keys& keys, const Outcome& failure, std::chrono::seconds budget)
{
    const auto deadline = std::chrono::steady_clock::now() + budget;
    const auto timeLeft = [&] { return std::chrono::steady_clock::now() < deadline; };
    const std::string check = checkOf(failure.fault);

    // The keys after the failing pass play no part; one more is kept for a
    // wait that the last key may have ended.
    Keys shortest(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(std::min(keys.size(), failure.keysUsed + 1)));
    if (!failsTheSameWay(shortest, check))
        shortest = keys;
    for (std::size_t chunk = shortest.size() / 2; chunk > 0 && timeLeft(); chunk /= 2) {
        for (std::size_t start = 0; start < shortest.size() && timeLeft();) {
            Keys candidate = shortest;
            const auto from = candidate.begin() + static_cast<std::ptrdiff_t>(start);
            candidate.erase(from, from + static_cast<std::ptrdiff_t>(std::min(chunk, shortest.size() - start)));
            if (failsTheSameWay(candidate, check))
                shortest = std::move(candidate);
            else
                start += chunk;
        }
    }
    return shortest;
}

}  // namespace Monkey
