// The schedule: cells in, the timed notes the synthesizer plays out, for
// every technique, from the cursor and for the whole tab.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "music/TabMusic.h"
#include "sound/Schedule.h"
#include "support/MusicFixtures.h"

namespace {

using MusicFixtures::tabOf;
using Strings = std::vector<std::string>;

using Kind = Music::SoundEvent::Kind;

// The pitch wheel's bend in semitones at a moment: the last bend at or
// before it.
double bendAt(const Schedule::Plan& plan, double atMs)
{
    // Stays 0 when no bend has come yet. The scan keeps overwriting the value, so it relies on the
    // events being in time order. A wheel value of 8192 stands for bendRange semitones.
    double semitones = 0;
    for (const auto& [at, event] : plan.events)
        if (event.kind == Kind::PitchBend && at <= atMs)
            semitones = event.bend * double(Music::bendRange) / 8192;
    return semitones;
}

// The bends in order, in semitones.
std::vector<double> bendsOf(const Schedule::Plan& plan)
{
    std::vector<double> bends;
    for (const auto& [at, event] : plan.events)
        if (event.kind == Kind::PitchBend)
            bends.push_back(event.bend * double(Music::bendRange) / 8192);
    return bends;
}

// Vibrato is told from a bend by its changes of direction: 0 1 0 1 turns twice, a bend and release
// such as 0 2 0 only once. Equal neighbours give a product of 0 and count as no turn, and fewer
// than three bends never waver.
bool wavers(const std::vector<double>& bends)
{
    int turns = 0;
    for (std::size_t i = 2; i < bends.size(); ++i)
        turns += (bends[i - 1] - bends[i - 2]) * (bends[i] - bends[i - 1]) < 0;
    return turns >= 2;
}

// Each note as "key@start-end vVELOCITY", in the order struck; then the
// pitch wheel at every step up to its last move ("bend 0 0 2 2 0"), or "~"
// for vibrato.
Strings describe(const Schedule::Plan& plan)
{
    Strings notes;
    // The notes still sounding. A note is written with "?" for its end, which its NoteOff fills
    // in; one never ended keeps the "?" and so fails the comparison.
    std::vector<std::pair<int, std::size_t>> open;  // key, index in notes
    std::vector<long> starts;
    for (const auto& [at, event] : plan.events) {
        if (event.kind == Kind::NoteOn) {
            std::ostringstream note;
            note << event.key << '@' << std::lround(at) << '-';
            open.push_back({event.key, notes.size()});
            notes.push_back(note.str() + "? v" + std::to_string(event.velocity));
        } else if (event.kind == Kind::NoteOff) {
            // When a key sounds twice at once, the earlier note is ended first.
            const auto it = std::find_if(open.begin(), open.end(), [&](const auto& o) { return o.first == event.key; });
            if (it == open.end()) {
                // Reported as an entry of its own, so that a stray NoteOff shows up in the failed
                // comparison.
                notes.push_back("off without on: " + std::to_string(event.key));
                continue;
            }
            std::string& note = notes[it->second];
            note.replace(note.find('?'), 1, std::to_string(std::lround(at)));
            open.erase(it);
        }
    }
    const std::vector<double> bends = bendsOf(plan);
    if (wavers(bends)) {
        notes.push_back("~");
    } else if (!bends.empty()) {
        double last = 0;
        for (const auto& [at, event] : plan.events)
            if (event.kind == Kind::PitchBend)
                last = at;
        // With 125 ms steps and the last move at 500 ms, the samples fall at 0.5, 125.5, 250.5,
        // 375.5 and 500.5. Movement between two samples does not show, which is why the slide
        // reads "bend 0 0 0": its glide lies within one step and the wheel is back at 0 for the
        // next note.
        std::string curve = "bend";
        // Just after each step begins: what is heard on it.
        for (double at = 0.5; at <= last + 0.5; at += plan.msPerStep)
            curve += ' ' + std::to_string(std::lround(bendAt(plan, at)));
        notes.push_back(curve);
    }
    return notes;
}

// The staves list their strings from the highest down. fromStep counts steps, not columns, as a
// measure line is no step, and all expected times run from that step.
struct ScheduleCase {
    const char* what;
    std::vector<std::vector<std::string_view>> staves;
    int fromStep;
    Strings notes;
    // In the first case the 3 is on step 2, at 250 ms. Its beat counts from the measure line, so
    // four steps later it ends at 750.
    double endMs;
};

// GoogleTest finds this by argument lookup, so it must stay in the struct's namespace; without it
// a failure would print the case as raw bytes.
void PrintTo(const ScheduleCase& c, std::ostream* out)
{
    *out << c.what;
}

// The 3 is at index 67, the last of a staff's 68 columns. The table below keeps only a view of
// this string, so it must be defined first and live as long.
const std::string threeInTheLastColumn = std::string(67, '-') + "3";

// At 120 beats a minute a step is 125 ms. The open strings: 64 59 55 50 45 40.
const ScheduleCase playbackCases[] = {
    {"picked notes; a measure line takes no time; the last note to the end of its beat",
     {{"0-|3", "--|", "--|", "--|", "--|", "--|"}},
     0,
     {"64@0-250 v96", "67@250-750 v96"},
     750},
    {"a chord: every string to the same end", {{"0", "", "", "", "2", "0"}}, 0,
     {"64@0-500 v96", "47@0-500 v96", "40@0-500 v96"}, 500},
    {"hammer-on and pull-off are softer", {{"5h7p5"}}, 0,
     {"69@0-250 v96", "71@250-500 v64", "69@500-1000 v64"}, 1000},
    {"bend and release: one sound whose pitch moves over the mark's step", {{"", "", "7b9r7"}}, 0,
     {"62@0-1000 v96", "bend 0 0 2 2 0"}, 1000},
    {"a slide: the pitch glides, the next note is struck softly", {{"5/7"}}, 0,
     {"69@0-250 v96", "71@250-500 v64", "bend 0 0 0"}, 500},
    {"a muted note is short and soft", {{"", "", "", "", "", "x-0"}}, 0,
     {"40@0-31 v40", "40@250-500 v96"}, 500},
    {"vibrato wavers the pitch", {{"5~"}}, 0, {"69@0-500 v96", "~"}, 500},
    {"from the cursor: the notes before are left out, the times start there", {{"0-3-5"}}, 2,
     {"67@0-250 v96", "69@250-750 v96"}, 750},
    {"across staves, steps run on", {{threeInTheLastColumn}, {"5"}}, 67,
     {"67@0-125 v96", "69@125-625 v96"}, 625},
    {"the last note rings two seconds at most",
     {{"|0---2-------------------|", "|------------------------|", "|------------------------|",
       "|------------------------|", "|------------------------|", "|------------------------|"}},
     0, {"64@0-500 v96", "66@500-2500 v96"}, 2500},
    {"nothing from the cursor on: nothing to play", {{"0"}}, 1, {}, 0},
};

class PlaybackScheduleTest : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(PlaybackScheduleTest, TimesTheNotes)
{
    const ScheduleCase& c = GetParam();
    const auto tab = tabOf(c.staves);
    const Schedule::Plan plan = Schedule::forPlayback(Music::read(*tab), c.fromStep);
    EXPECT_EQ(describe(plan), c.notes);
    // Checked apart, because describe does not show the plan's end.
    EXPECT_DOUBLE_EQ(plan.endMs, c.endMs);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaybackScheduleTest, ::testing::ValuesIn(playbackCases));

TEST(ScheduleTest, ThePathRunsFromTheCursorToTheLastNoteOverMeasureLines)
{
    const auto tab = tabOf({{"0-|3", "--|", "--|", "--|", "--|", "--|"}});
    const Schedule::Plan plan = Schedule::forPlayback(Music::read(*tab), 1);
    // Column 1 is the dash the cursor is on, column 2 the measure line, which is skipped, and
    // column 3 the last note. The time that note rings on adds nothing to the path.
    ASSERT_EQ(plan.path.size(), 2u);
    EXPECT_EQ(plan.path[0].column, 1);
    EXPECT_EQ(plan.path[1].column, 3);
}

TEST(ScheduleTest, TempoTuningAndCapoAreHeard)
{
    const auto tab = tabOf({{"", "", "", "", "", "0-0"}});
    tab->tempo = 60;
    tab->tuning = *Tunings::parse("drop d capo 2");
    const Schedule::Plan plan = Schedule::forPlayback(Music::read(*tab), 0);
    // Drop D lowers the open sixth string from 40 to 38 and the capo raises it to 40 again; either
    // one alone would give 38 or 42. At 60 beats a minute a step is 250 ms, so the second note
    // falls at 500.
    EXPECT_EQ(describe(plan), (Strings{"40@0-500 v96", "40@500-1000 v96"}));
}

TEST(ScheduleTest, TheWholeTabLastsToTheEndOfItsLastMeasure)
{
    // Each staff's time rounded up to a beat: four steps, and four more.
    const auto tab = tabOf({{"0"}, {"--3"}});
    const Schedule::Plan plan = Schedule::forWholeTab(Music::read(*tab));
    // The first staff fills steps 0 to 3, so the 3 in the second staff's third column is on step
    // 6, at 750 ms. The open string rings on across the staff's end until then.
    EXPECT_EQ(describe(plan), (Strings{"64@0-750 v96", "67@750-1000 v96"}));
    EXPECT_DOUBLE_EQ(plan.endMs, 8 * 125.0);
}

}  // namespace
