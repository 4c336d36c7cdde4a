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

// Plays a script of `keyCount` keys through one life of the editor, from
// its start; true when the editor quit. The keys delivered are added to
// `outcome.keysUsed`.
bool playOneLife(const std::string& script, std::size_t keyCount, Outcome& outcome)
{
    Harness harness("");
    ScriptTerminal& terminal = harness.terminal();
    terminal.sendShownTo([&](const TextScreen& screen) { outcome.views.see(screen); });
    const auto check = [&] {
        if (harness.editor().quitRequested)
            return;
        if (std::string fault = faultBetweenPasses(harness.editor()); !fault.empty())
            throw FaultFound{std::move(fault)};
    };
    try {
        harness.run(script, check);
    } catch (const FaultFound& found) {
        outcome.fault = found.fault;
    } catch (const std::exception& e) {
        outcome.fault = std::string("exception: ") + e.what();
    }
    outcome.keysUsed += keyCount - terminal.keysLeft();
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
    while (outcome.keysUsed < keys.size()) {
        const Keys rest(keys.begin() + static_cast<std::ptrdiff_t>(outcome.keysUsed), keys.end());
        if (!playOneLife(script(rest, startMs), rest.size(), outcome))
            break;
    }
    return outcome;
}

Outcome playScript(const std::string& script)
{
    const WorkingFolder working(FRETLY_DATA_DIR);
    Outcome outcome;
    playOneLife(script, KeyNotation::parse(script).size(), outcome);
    return outcome;
}

Keys shrink(const Keys& keys, const Outcome& failure, std::chrono::seconds budget)
{
    const auto deadline = std::chrono::steady_clock::now() + budget;
    const auto timeLeft = [&] { return std::chrono::steady_clock::now() < deadline; };
    const std::string check = checkOf(failure.fault);

    // The keys after the failing pass play no part; one more is kept for a
    // wait that the last key may have ended.
    Keys shortest(keys.begin(),
                  keys.begin() + static_cast<std::ptrdiff_t>(std::min(keys.size(), failure.keysUsed + 1)));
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
