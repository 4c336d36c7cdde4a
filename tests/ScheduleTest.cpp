// The schedule: cells in, the timed notes the synthesizer plays out, for
// every technique, from the cursor and for the whole tab.
#include <gtest/gtest.h>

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

// The bend a sound stands at: the last bend point at or before the moment.
double bendAt(const SoundEvents::Note& note, double atMs)
{
    double semitones = 0;
    for (const auto& bend : note.bends)
        if (bend.atMs <= atMs)
            semitones = bend.atMs <= atMs ? bend.semitones : semitones;
    return semitones;
}

bool wavers(const SoundEvents::Note& note)
{
    int turns = 0;
    for (std::size_t i = 2; i < note.bends.size(); ++i) {
        const double before = note.bends[i - 1].semitones - note.bends[i - 2].semitones;
        const double after = note.bends[i].semitones - note.bends[i - 1].semitones;
        turns += before * after < 0;
    }
    return turns >= 2;
}

// "string:pitch@start-end vVELOCITY", then the bend at every step of the
// sound ("bend 0 0 2 2 0") or "~" for vibrato.
std::string describe(const SoundEvents::Note& note, double msPerStep)
{
    std::ostringstream out;
    out << note.string << ':' << note.pitch << '@' << std::lround(note.startMs) << '-' << std::lround(note.endMs)
        << " v" << note.velocity;
    if (wavers(note)) {
        out << " ~";
    } else if (!note.bends.empty()) {
        out << " bend";
        for (double at = note.startMs; at <= note.bends.back().atMs + 0.5; at += msPerStep)
            out << ' ' << std::lround(bendAt(note, at));
    }
    return out.str();
}

Strings describe(const Schedule::Plan& plan)
{
    Strings notes;
    for (const auto& note : plan.notes)
        notes.push_back(describe(note, plan.msPerStep));
    return notes;
}

struct ScheduleCase {
    const char* what;
    std::vector<std::vector<std::string_view>> staves;
    int fromStep;
    Strings notes;
    double endMs;
};

void PrintTo(const ScheduleCase& c, std::ostream* out)
{
    *out << c.what;
}

// At 120 beats a minute a step is 125 ms. The open strings: 64 59 55 50 45 40.
const ScheduleCase playbackCases[] = {
    {"picked notes; a measure line takes no time; the last rings two seconds",
     {{"0-|3", "--|", "--|", "--|", "--|", "--|"}},
     0,
     {"0:64@0-250 v100", "0:67@250-2250 v100"},
     2250},
    {"a chord: every string to the same end", {{"0", "", "", "", "2", "0"}}, 0,
     {"0:64@0-2000 v100", "4:47@0-2000 v100", "5:40@0-2000 v100"}, 2000},
    {"hammer-on and pull-off are softer", {{"5h7p5"}}, 0,
     {"0:69@0-250 v100", "0:71@250-500 v70", "0:69@500-2500 v70"}, 2500},
    {"bend and release: one sound whose pitch moves over the mark's step", {{"", "", "7b9r7"}}, 0,
     {"2:62@0-2500 v100 bend 0 0 2 2 0"}, 2500},
    {"a slide: the note before glides, the next is struck softly", {{"5/7"}}, 0,
     {"0:69@0-250 v100 bend 0 0 2", "0:71@250-2250 v70"}, 2250},
    {"a slide down", {{"7\\5"}}, 0, {"0:71@0-250 v100 bend 0 0 -2", "0:69@250-2250 v70"}, 2250},
    {"a muted note is short and soft", {{"", "", "", "", "", "x-0"}}, 0,
     {"5:40@0-60 v60", "5:40@250-2250 v100"}, 2250},
    {"vibrato wavers the pitch", {{"5~"}}, 0, {"0:69@0-2000 v100 ~"}, 2000},
    {"from the cursor: the notes before are left out, the times start there", {{"0-3-5"}}, 2,
     {"0:67@0-250 v100", "0:69@250-2250 v100"}, 2250},
    {"across staves, steps run on", {{std::string(67, '-') + "3"}, {"5"}}, 67,
     {"0:67@0-125 v100", "0:69@125-2125 v100"}, 2125},
    {"the last note ends with its sound when that is sooner", {{"0-----------------2"}}, 0,
     {"0:64@0-2250 v100", "0:66@2250-4250 v100"}, 4250},
    {"nothing from the cursor on: nothing to play", {{"0"}}, 1, {}, 0},
};

class PlaybackScheduleTest : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(PlaybackScheduleTest, TimesTheNotes)
{
    const ScheduleCase& c = GetParam();
    const auto tab = tabOf(c.staves);
    const Schedule::Plan plan = Schedule::forPlayback(Music::read(*tab), c.fromStep);
    EXPECT_EQ(describe(plan), c.notes);
    EXPECT_DOUBLE_EQ(plan.endMs, c.endMs);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaybackScheduleTest, ::testing::ValuesIn(playbackCases));

TEST(ScheduleTest, ThePathRunsFromTheCursorToTheLastNoteOverMeasureLines)
{
    const auto tab = tabOf({{"0-|3", "--|", "--|", "--|", "--|", "--|"}});
    const Schedule::Plan plan = Schedule::forPlayback(Music::read(*tab), 1);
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
    EXPECT_EQ(describe(plan), (Strings{"5:40@0-500 v100", "5:40@500-2500 v100"}));
}

TEST(ScheduleTest, TheWholeTabLastsToTheEndOfItsLastStaff)
{
    const auto tab = tabOf({{"0"}, {"--3"}});
    const Schedule::Plan plan = Schedule::forWholeTab(Music::read(*tab));
    EXPECT_EQ(describe(plan), (Strings{"0:64@0-8750 v100", "0:67@8750-17000 v100"}));
    EXPECT_DOUBLE_EQ(plan.endMs, 136 * 125.0);
}

}  // namespace
