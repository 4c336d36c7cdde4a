// The monkey: seeded random keys of every kind through the whole editor,
// checked after every pass of its main loop. A failure names the seed and a
// shortened script of keys that still fails.
//
// FRETLY_MONKEY_SEEDS (e.g. "1-10" or "4,7"), FRETLY_MONKEY_KEYS (keys a
// seed) and FRETLY_MONKEY_SHRINK_SECONDS choose a longer run; without them a
// few short seeds run (tools/run-monkey SEEDS KEYS). FRETLY_MONKEY_SCRIPT,
// the path of a file of keys such as a shortened failing script, plays that
// with the same checks instead.
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chords/SolverScreen.h"
#include "core/ScreenGeometry.h"
#include "help/HelpBox.h"
#include "help/HelpTexts.h"
#include "support/Fixtures.h"
#include "support/MonkeyChecks.h"
#include "support/MonkeyRun.h"
#include "support/ScreenCase.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

// The sanitized build runs several times slower: it plays fewer keys.
constexpr std::size_t defaultKeys = sanitized ? 4000 : 20000;
constexpr const char* defaultSeeds = "1-3";

const char* setting(const char* name, const char* otherwise)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : otherwise;
}

// "1-3,7" gives 1, 2, 3, 7.
std::vector<std::uint32_t> seedList(const std::string& text)
{
    std::vector<std::uint32_t> seeds;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(',', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string item = text.substr(at, end - at);
        const std::size_t dash = item.find('-');
        const auto first = static_cast<std::uint32_t>(std::stoul(item.substr(0, dash)));
        const auto last =
            dash == std::string::npos ? first : static_cast<std::uint32_t>(std::stoul(item.substr(dash + 1)));
        for (std::uint32_t seed = first; seed <= last; ++seed)
            seeds.push_back(seed);
        at = end + 1;
    }
    return seeds;
}

using Tally = std::map<std::string, int>;

std::string listed(const Tally& tally)
{
    std::string text;
    for (const auto& [view, count] : tally)
        text += "  " + view + ": " + std::to_string(count) + "\n";
    return text;
}

// The boxes and dialogues that a run of this many keys must reach; a full
// chord library and a loaded tab cut to 20 staves take longer runs.
constexpr std::size_t keysToReachAll = 10000;
const char* const mustReach[] = {
    "help page 1", "help page 2", "help page 3", "options", "Chord Solver", "Chord Maker",
    "Type characters", "Enter Filename:", "File Exists!!", "Enter Song Title", "Enter Artist", "Replace it?",
    "Lose all changes?", " Is the correct area flashing?", "Are You Sure?", "Enter name for chord:",
    "*File Not Found*", "*Disk Error*", "*Bad File Format*", "Redo from start", "Staff is full",
    "Saved ", "No notes in this column",
};

// Each check catches what it is about, and a chord tool's box that a
// failure report left is no fault.
TEST(Monkey, ChecksCatchWhatIsWrongBetweenPasses)
{
    using Change = void (*)(Harness&);
    struct Case {
        const char* name;
        Change change;
        const char* check;  // empty: no fault
    };
    const Case cases[] = {
        {"nothing changed", [](Harness&) {}, ""},
        {"cursor on the border", [](Harness& h) { h.state().cursorColumn = Geometry::rightBorderColumn; }, "cursor"},
        {"cursor between the windows", [](Harness& h) { h.state().cursorRow = 7; }, "cursor"},
        {"staves apart", [](Harness& h) { h.state().bottomStaff = 5; }, "staves"},
        {"no staff below the bottom window",
         [](Harness& h) {
             h.state().topStaff = Tab::Staves - 1;
             h.state().bottomStaff = Tab::Staves;
         },
         "staves"},
        {"control byte in a cell", [](Harness& h) { h.editor().document[9] = "\x01"; }, "cell"},
        {"long cell", [](Harness& h) { h.editor().document[9] = "12345"; }, "cell"},
        {"note not drawn", [](Harness& h) { h.editor().document[9] = "7"; }, "staff area"},
        {"note not in the tab",
         [](Harness& h) {
             h.editor().screen.moveTo(2, 9);
             h.editor().screen.write("7");
         },
         "staff area"},
        {"note in white",
         [](Harness& h) {
             place(h, {.cells = {{9, "7"}}});
             h.editor().screen.moveTo(1, 14);
             h.editor().screen.write("7");
         },
         "staff colour"},
        {"help page left", [](Harness& h) { HelpBox::drawPage(h.editor(), HelpTexts::helpPage(1)); }, "staff area"},
        {"Chord Solver box left", [](Harness& h) { SolverScreen::drawBox(h.editor().screen, h.editor().document.tuning); }, "staff area"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h("");
        c.change(h);
        EXPECT_EQ(Monkey::checkOf(Monkey::faultBetweenPasses(h.editor())), c.check);
    }
}

TEST(Monkey, RandomKeysKeepTheEditorSound)
{
    if (const char* replay = std::getenv("FRETLY_MONKEY_SCRIPT")) {
        EXPECT_EQ(Monkey::playScript(ScreenCase::readKeys(replay)).fault, "") << "the keys of " << replay;
        return;
    }
    const std::vector<std::uint32_t> seeds = seedList(setting("FRETLY_MONKEY_SEEDS", defaultSeeds));
    const std::size_t count = std::stoul(setting("FRETLY_MONKEY_KEYS", std::to_string(defaultKeys).c_str()));
    const std::chrono::seconds budget(std::stol(setting("FRETLY_MONKEY_SHRINK_SECONDS", "60")));
    Tally reached;
    for (const std::uint32_t seed : seeds) {
        // Named before it runs, so that a crash or a hang shows the seed.
        std::cout << "monkey seed " << seed << ": " << count << " keys, " << std::flush;
        const Monkey::Keys keys = Monkey::randomKeys(seed, count);
        const Monkey::Outcome outcome = Monkey::play(keys);
        std::cout << (outcome.fault.empty() ? "passed" : "FAILED") << "\n" << listed(outcome.views.entered());
        for (const auto& [view, times] : outcome.views.entered())
            reached[view] += times;
        if (outcome.fault.empty())
            continue;
        const Monkey::Keys shorter = Monkey::shrink(keys, outcome, budget);
        ADD_FAILURE() << "seed " << seed << " (" << count << " keys) failed after " << outcome.keysUsed
                      << " keys:\n" << outcome.fault << "\n\nThese " << shorter.size()
                      << " keys fail so too (FRETLY_MONKEY_SCRIPT plays them again):\n"
                      << Monkey::script(shorter, Monkey::startMs) << "\n"
                      << Monkey::play(shorter).fault << "\n";
    }
    if (seeds.size() * count < keysToReachAll)
        return;
    for (const char* view : mustReach)
        EXPECT_GT(reached[view], 0) << view << " never reached";
}

}  // namespace
