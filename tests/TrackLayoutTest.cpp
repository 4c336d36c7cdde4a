// A track laid out as tab: notes at their sixteenth on their string, a
// measure line after every bar, techniques as cells, what has no symbol as
// text over the staff, whole bars on a staff, and the notes off the grid
// moved to the nearest free column and counted.
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "music/ImportFailure.h"
#include "music/TrackLayout.h"
#include "support/CaseName.h"
#include "support/ImportedFile.h"
#include "support/LayoutTab.h"
#include "support/SongNotes.h"
#include "support/WorkingFolder.h"

namespace {

using LayoutTab::beat;
using LayoutTab::lastNote;

// Song time is in ticks, with 240 to a sixteenth. A note's column in a bar that is not widened is
// its start divided by this, so tick 2400 stands in column 10.
constexpr int sixteenth = 240;
constexpr int quarter = 4 * sixteenth;

// Fills a row up to the width of a staff, so that the expected rows need to spell out no more than
// their bars. A longer row would be cut without a word.
std::string padded(std::string line)
{
    line.resize(Tab::Columns, '-');
    return line;
}

// One song and the first staff it must give. The fields are filled by position, so a case that
// sets inTime has to write out moved before it, even when that is 0.
struct LayoutCase {
    const char* what;
    // A function rather than a song, so the song is built when its test runs and not while the
    // table is being initialized.
    std::function<Song()> song;
    std::vector<std::string> firstStaff;  // its strings from the top, filled up with "-"
    int moved = 0;
    bool inTime = true;  // the staff keeps every note's time
};

const LayoutCase layoutCases[] = {
    {"notes at their sixteenth, chords in one column, rests empty, a measure line after every bar",
     [] {
         Song song = LayoutTab::song(2);
         beat(song, 0, 0, quarter, {"1:0", "2:1", "3:0"});
         beat(song, 0, quarter, quarter, {});
         // Ten sixteenths into the bar, hence column 10 on the lowest string. The second bar
         // begins at column 17, after 16 columns and a measure line, so its note at the third
         // sixteenth stands at 20.
         beat(song, 0, 2 * quarter + 2 * sixteenth, quarter, {"6:3"});
         beat(song, 1, 3 * sixteenth, quarter, {"5:2"});
         return song;
     },
     {"0---------------|----------------|", "1---------------|----------------|",
      "0---------------|----------------|", "----------------|----------------|",
      "----------------|---2------------|", "----------3-----|----------------|"}},
    {"digits that would be read with the digits before them widen the bar; two-digit frets may touch",
     [] {
         // The bar grows from 16 columns to 19: one keeps 5 and 7 from reading as 57, and the
         // frets 10 and 12 take one more each for their second digits. No note is moved, yet the
         // added gap puts the staff out of time.
         Song song = LayoutTab::song(1);
         beat(song, 0, 0, sixteenth, {"1:5"});
         beat(song, 0, sixteenth, sixteenth, {"1:7", "2:10"});
         beat(song, 0, 2 * sixteenth, sixteenth, {"2:12"});
         return song;
     },
     {"5-7----------------|", "--1012-------------|", "-------------------|", "-------------------|",
      "-------------------|", "-------------------|"},
     0,
     false},
    {"a tied note is not struck again; voices share the columns",
     [] {
         Song song = LayoutTab::song(1);
         beat(song, 0, 0, 2 * quarter, {"1:3"});
         beat(song, 0, 2 * quarter, 2 * quarter, {"1:3"});
         // lastNote marks the note added last, so it has to follow its own beat directly. The tie
         // leaves column 8 empty on the top string.
         lastNote(song).tied = true;
         // The second voice starts again at tick 0, and its notes go into the columns the first
         // voice already uses, at 0 and 4.
         beat(song, 0, 0, quarter, {"6:0"}, 1);
         beat(song, 0, quarter, quarter, {"6:2"}, 1);
         return song;
     },
     {"3---------------|", "----------------|", "----------------|", "----------------|", "----------------|",
      "0---2-----------|"}},
    {"legato, slides and bends between and after the notes",
     [] {
         Song song = LayoutTab::song(2);
         beat(song, 0, 0, 2 * sixteenth, {"1:5"});
         // ByFrets leaves the letter to the frets that follow: 5 up to 7 gives "h", 7 down to 5
         // gives "p". The notes are two sixteenths apart, so the letter fits between them without
         // widening the bar.
         lastNote(song).legato = Song::Legato::ByFrets;
         beat(song, 0, 2 * sixteenth, 2 * sixteenth, {"1:7"});
         lastNote(song).legato = Song::Legato::ByFrets;
         beat(song, 0, 4 * sixteenth, 2 * sixteenth, {"1:5"});
         beat(song, 0, 0, 2 * sixteenth, {"3:5"});
         lastNote(song).slideOut = Song::SlideOut::Shift;
         beat(song, 0, 2 * sixteenth, 2 * sixteenth, {"3:7"});
         lastNote(song).slideOut = Song::SlideOut::Legato;
         beat(song, 0, 4 * sixteenth, 4 * sixteenth, {"3:5"});
         lastNote(song).slideOut = Song::SlideOut::Down;
         beat(song, 0, 8 * sixteenth, 8 * sixteenth, {"4:7"});
         // A bend is written with the fret it reaches, 7 + 2 giving "7b9"; the release adds "r7"
         // and the vibrato "~". The six characters fill columns 8 to 13.
         lastNote(song).bend = 2;
         lastNote(song).bendReleased = true;
         lastNote(song).vibrato = true;
         beat(song, 1, 0, 2 * sixteenth, {"6:12"});
         lastNote(song).bend = 1;
         lastNote(song).slideOut = Song::SlideOut::Up;
         // The "12" and "13" before it each add a column, so this beat at the eighth sixteenth
         // stands at column 10 of its bar. A negative bend goes down: 7 - 2 gives "7b5".
         beat(song, 1, 8 * sixteenth, 2 * sixteenth, {"5:7"});
         lastNote(song).bend = -2;
         return song;
     },
     // A column of second digits alone takes no time: "12b13/" is as long
     // as "7b9/", with a column more for each fret of two digits.
     {"5h7p5-----------|------------------|", "----------------|------------------|",
      "5/7\\5\\----------|------------------|", "--------7b9r7~--|------------------|",
      "----------------|----------7b5-----|", "----------------|12b13/------------|"}},
    {"taps, slides into notes and dead notes before and at the note's column",
     [] {
         Song song = LayoutTab::song(1);
         beat(song, 0, 0, quarter, {"1:7"});
         // The "t" needs a column before the note, and the first beat has none, so the bar widens
         // by one and the notes after it shift right. The slides into 5 and 9 use the free column
         // before their note and add nothing.
         lastNote(song).tapped = true;
         beat(song, 0, quarter, quarter, {"2:5"});
         lastNote(song).slideIn = Song::SlideIn::FromBelow;
         beat(song, 0, 2 * quarter, quarter, {"2:9"});
         lastNote(song).slideIn = Song::SlideIn::FromAbove;
         beat(song, 0, 3 * quarter, quarter, {"6:3"});
         lastNote(song).dead = true;
         return song;
     },
     {"t7---------------|", "----/5--\\9-------|", "-----------------|", "-----------------|",
      "-----------------|", "-------------x---|"},
     0,
     false},
    {"triplets and 32nds go to the nearest column; taken, to the nearest free one between their neighbours",
     [] {
         // Ticks 320 and 640 lie at 1.33 and 2.67 sixteenths, so they go to columns 1 and 3. Those
         // two and the dead notes at 330 and 840 are the four moved. The note at 840 lies between
         // taken columns 3 and 4, so the bar gains a column and the one at 960 ends up in column
         // 5.
         Song song = LayoutTab::song(1);
         beat(song, 0, 0, 320, {"1:1"});
         beat(song, 0, 320, 320, {"2:2"});
         beat(song, 0, 640, 320, {"3:3"});
         // Dead notes, which need no room between them: the third finds
         // its nearest column taken and takes the next; the fifth has none
         // free between its neighbours and shares the nearer one's.
         for (const int tick : {0, 240, 330, 720, 840, 960}) {
             beat(song, 0, tick, 1, {"6:0"});
             lastNote(song).dead = true;
         }
         return song;
     },
     {"1----------------|", "-2---------------|", "---3-------------|", "-----------------|",
      "-----------------|", "xxxxxx-----------|"},
     4,
     false},
    {"a grace note before the bar's first beat shares its column: the bar widens",
     [] {
         Song song = LayoutTab::song(1);
         // A grace note has a negative start, counted back from the bar's first beat. The bar
         // widens by two: one column for the grace note and one to keep 3 and 5 from reading as
         // 35. The grace note counts as moved.
         Song::Beat& grace = beat(song, 0, -120, 120, {"6:3"});
         grace.grace = true;
         beat(song, 0, 0, quarter, {"6:5"});
         return song;
     },
     {"------------------|", "------------------|", "------------------|", "------------------|",
      "------------------|", "3-5---------------|"},
     1,
     false},
};

class TrackLayoutCase : public testing::TestWithParam<LayoutCase> {};

TEST_P(TrackLayoutCase, WritesTheStaff)
{
    const TabLayout layout = TrackLayout::lay(GetParam().song(), 0);
    // Stops here when nothing was laid out, as front() of an empty list is undefined. Just the
    // first staff is compared, so a case has to show its point there.
    ASSERT_FALSE(layout.staves.empty());
    std::vector<std::string> expected;
    for (const std::string& line : GetParam().firstStaff)
        expected.push_back(padded(line));
    EXPECT_EQ(LayoutTab::rows(layout.staves.front()), expected);
    EXPECT_EQ(layout.movedNotes, GetParam().moved);
    EXPECT_EQ(layout.staves.front().onGrid, GetParam().inTime);
}

// Makes every entry of the table a test of its own, so one failing case does not hide the others.
INSTANTIATE_TEST_SUITE_P(Cases, TrackLayoutCase, testing::ValuesIn(layoutCases), CaseName{});

// A sixth bar would need 78 columns where a staff has 68, so the staff ends after 65 and the sixth
// bar opens the next one.
TEST(TrackLayout, StavesHoldWholeBars)
{
    // Bars of 3/4 take 13 columns with their line: five on a staff.
    Song song = LayoutTab::song(7, 3, 4);
    for (int bar = 0; bar < 7; ++bar)
        beat(song, bar, 0, 3 * quarter, {"1:" + std::to_string(bar)});
    const TabLayout layout = TrackLayout::lay(song, 0);
    ASSERT_EQ(layout.staves.size(), 2u);
    EXPECT_EQ(LayoutTab::rows(layout.staves[0])[0], padded("0-----------|1-----------|2-----------|3-----------|4-----------|"));
    EXPECT_EQ(LayoutTab::rows(layout.staves[1])[0], padded("5-----------|6-----------|"));
    const TabLayout::BarPlace& last = layout.staves[1].bars.back();
    EXPECT_EQ(last.bar, 6);
    EXPECT_EQ(last.firstColumn, 13);
    EXPECT_EQ(last.lineColumn, 25);
    EXPECT_EQ(layout.splitBars, 0);
}

TEST(TrackLayout, ABarWiderThanAStaffGoesOnOverTheNextNotInsideAFret)
{
    // 17/4: 68 columns and its line. A fret of two digits at columns 67
    // and 68 moves the cut before it; the next bar, as wide, begins a
    // staff of its own.
    Song song = LayoutTab::song(2, 17, 4);
    beat(song, 0, 0, quarter, {"1:1"});
    beat(song, 0, 67 * sixteenth, quarter, {"1:12"});
    beat(song, 1, 0, quarter, {"1:3"});
    const TabLayout layout = TrackLayout::lay(song, 0);
    ASSERT_EQ(layout.staves.size(), 4u);
    // Counts bars, not staves: two bars are split, each over two staves.
    EXPECT_EQ(layout.splitBars, 2);
    const std::string first = LayoutTab::rows(layout.staves[0])[0];
    EXPECT_EQ(first.substr(0, 1), "1");
    // The last column of the staff, 67, stays empty, because the fret that would begin there goes
    // over whole to the next staff.
    EXPECT_EQ(first.substr(66), "--");
    EXPECT_EQ(LayoutTab::rows(layout.staves[1])[0], padded("12|"));
    // A bar is listed on both staves it touches. -1 says that its measure line is not on this one;
    // the second part carries it at column 2, behind the "12".
    EXPECT_EQ(layout.staves[0].bars.front().lineColumn, -1);
    EXPECT_EQ(layout.staves[1].bars.front().bar, 0);
    EXPECT_EQ(layout.staves[1].bars.front().lineColumn, 2);
    EXPECT_EQ(LayoutTab::rows(layout.staves[2])[0].substr(0, 1), "3");
    // The second bar fills its staff exactly with 68 columns, so nothing but its measure line is
    // left for the next.
    EXPECT_EQ(LayoutTab::rows(layout.staves[3])[0], padded("|"));
}

TEST(TrackLayout, TextOverTheStaff)
{
    Song song = LayoutTab::song(2);
    song.bars[0].marker = "Intro";
    song.bars[1].marker = "[Verse]";
    song.bars[1].tempo = 140;
    // A beat's chord and text are indices into this list: chord 0 is "Am" and text 1 is "let it
    // ring out".
    song.texts = {"Am", "let it ring out"};
    Song::Beat& chord = beat(song, 0, 0, quarter, {"6:0"});
    chord.chord = 0;
    lastNote(song).palmMute = true;
    beat(song, 0, quarter, quarter, {"6:0"});
    lastNote(song).palmMute = true;
    // The one note without palm mute. "P.M." is written where a run of muted notes starts, at
    // column 0 but not again at 4, and once more at 12 after this break.
    beat(song, 0, 2 * quarter, quarter, {"6:3"});
    Song::Beat& text = beat(song, 0, 3 * quarter, quarter, {"6:0"});
    text.text = 1;
    lastNote(song).palmMute = true;
    lastNote(song).letRing = true;
    // The two digits of 12 add a column to this bar, so the beats after it stand at 22 and 26
    // instead of 21 and 25.
    beat(song, 1, 0, quarter, {"1:12"});
    lastNote(song).harmonic = Song::Harmonic::Natural;
    beat(song, 1, quarter, quarter, {"1:5"});
    lastNote(song).harmonic = Song::Harmonic::Pinch;
    // A beat without notes still has its chord name shown.
    Song::Beat& rest = beat(song, 1, 2 * quarter, quarter, {});
    rest.chord = 0;

    const TabLayout layout = TrackLayout::lay(song, 0);
    // Markers get brackets unless they bring their own. Texts at the same column keep a fixed
    // order, with the bar's marker and tempo ahead of what belongs to the beat.
    EXPECT_EQ(LayoutTab::texts(layout.staves.front()),
              (std::vector<std::string>{"0:[Intro]", "0:Am", "0:P.M.", "12:let it ring out", "12:P.M.", "12:let ring",
                                        "17:[Verse]", "17:Tempo 140", "17:harm.", "22:P.H.", "26:Am"}));
}

TEST(TrackLayout, RepeatsAndEndingsMarkTheirBars)
{
    Song song = LayoutTab::song(3);
    song.bars[0].repeatStart = true;
    song.bars[1].repeatTimes = 3;
    song.bars[1].endings = 1;
    song.bars[2].endings = 2;
    const TabLayout layout = TrackLayout::lay(song, 0);
    const std::vector<TabLayout::BarPlace>& bars = layout.staves.front().bars;
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_TRUE(bars[0].repeatStart);
    EXPECT_EQ(bars[1].repeatTimes, 3);
    // The second bar starts at 17 and its line follows 16 columns later. Repeats and endings are
    // kept as data beside the bar: the rows themselves show plain measure lines.
    EXPECT_EQ(bars[1].lineColumn, 33);
    EXPECT_EQ(bars[1].endings, 1u);
    EXPECT_EQ(bars[2].endings, 2u);
    EXPECT_EQ(LayoutTab::rows(layout.staves.front())[3], padded("----------------|----------------|----------------|"));
}

TEST(TrackLayout, TheSongsHead)
{
    Song song = LayoutTab::song(1);
    song.title = "Demo";
    song.artist = "Band";
    song.tempo = 500;
    Song::Track& track = song.tracks.front();
    track.tuning = {64, 59, 55, 50, 45, 38};  // drop D
    track.capo = 14;                          // beyond the tab's 12: two frets go into the tuning
    const TabLayout layout = TrackLayout::lay(song, 0);
    EXPECT_EQ(layout.title, "Demo");
    EXPECT_EQ(layout.artist, "Band");
    EXPECT_EQ(layout.tempo, Tab::maxTempo);
    // The track lists its strings from the highest, the tab from the lowest. Each is raised by the
    // two frets the capo loses: 38 becomes 40 and 64 becomes 66.
    EXPECT_EQ(layout.tuning.open, (std::array<int, 6>{40, 47, 52, 57, 61, 66}));
    EXPECT_EQ(layout.tuning.capo, 12);
    EXPECT_EQ(layout.bars, 1);
}

TEST(TrackLayout, RefusesATrackTheTabCannotHold)
{
    Song song = LayoutTab::song(1);
    song.tracks.front().tuning = {43, 38, 33, 28};
    song.tracks.front().name = "Bass";
    try {
        TrackLayout::lay(song, 0);
        // Reached when nothing was thrown; FAIL also leaves the test. An exception of another type
        // is not caught here and fails the test as well.
        FAIL() << "a bass laid out as guitar tab";
    } catch (const ImportFailure& failure) {
        EXPECT_EQ(failure.message(), FailureMessage::BadFileFormat);
        EXPECT_EQ(failure.reason(), "cannot be laid out as tab: track 1, Bass, has 4 strings; Fretly edits six-string tracks");
    }
}

// In every sample, each note on the grid stands at its sixteenth of its
// bar, wherever the bar was not widened.
TEST(TrackLayout, SampleNotesStandAtTheirSixteenth)
{
    const std::vector<std::filesystem::path> samples = SongNotes::samples();
    if (samples.empty())
        GTEST_SKIP() << "no Guitar Pro samples in " << SongNotes::samplesFolder();
    int checked = 0;
    for (const std::filesystem::path& sample : samples) {
        SCOPED_TRACE(sample.filename().string());
        const Song song = importedSong(sample.filename().string(), fileBytes(sample));
        const TabLayout layout = TrackLayout::lay(song, 0);
        // Each bar that stands whole on one staff.
        std::map<int, std::pair<const TabLayout::Staff*, const TabLayout::BarPlace*>> places;
        // Maps each bar to its place, or to null when it is split: its first part has no measure
        // line, and its second finds the bar already in the map. This relies on the right side of
        // the assignment being evaluated before places[...] inserts the bar, which C++17
        // guarantees.
        for (const TabLayout::Staff& staff : layout.staves)
            for (const TabLayout::BarPlace& place : staff.bars)
                places[place.bar] = {&staff, place.lineColumn >= 0 && !places.count(place.bar) ? &place : nullptr};
        const Song::Track& track = song.tracks.front();
        for (const Song::Beat& beat : track.beats) {
            // at() throws for a bar that the layout left out, so a lost bar fails the test instead
            // of being passed over.
            const auto& [staff, place] = places.at(beat.bar);
            const int columns = song.bars[static_cast<std::size_t>(beat.bar)].length() / sixteenth;
            // Leaves out split bars, widened bars, whose line stands further right than their
            // length calls for, and beats off the grid or before their bar, such as grace notes.
            if (!place || place->lineColumn - place->firstColumn != columns || beat.start % sixteenth != 0 || beat.start < 0)
                continue;
            for (std::uint32_t index = beat.firstNote; index < beat.firstNote + beat.noteCount; ++index) {
                const Song::Note& note = track.notes[index];
                if (note.tied)
                    continue;
                // Strings count from 1 at the top and rows from 0. A cell holds one character, so
                // for a fret of two digits the first one is expected here.
                const std::string_view cell = staff->cell(note.string - 1, place->firstColumn + beat.start / sixteenth);
                const char expected = note.dead ? 'x' : std::to_string(note.fret).front();
                EXPECT_EQ(cell, std::string(1, expected)) << "bar " << beat.bar + 1 << " tick " << beat.start;
                ++checked;
            }
        }
    }
    // Without this the test would pass even if the conditions above had skipped nearly every note.
    EXPECT_GT(checked, 300);
}

TEST(TrackLayout, TheTripletsOfASampleAreMovedAndCounted)
{
    const std::filesystem::path sample = SongNotes::samplesFolder() / "Duration.gp3";
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "no " << sample;
    const TabLayout layout = TrackLayout::lay(importedSong("Duration.gp3", fileBytes(sample)), 0);
    // Bar 5 holds quarter triplets, bar 6 thirteen eighths in the time of
    // eight: of their 19 notes, the 16 off the grid are moved.
    EXPECT_EQ(layout.notes, 37);
    EXPECT_EQ(layout.movedNotes, 16);
    ASSERT_EQ(layout.staves.size(), 2u);
    EXPECT_TRUE(layout.staves[0].onGrid);
    EXPECT_FALSE(layout.staves[1].onGrid);
    // Six notes 640 ticks apart lie at 0, 2.67, 5.33, 8, 10.67 and 13.33 sixteenths and go to 0,
    // 3, 5, 8, 11 and 13. Four of them moved; in the next bar all but the first of thirteen do,
    // which makes the 16.
    EXPECT_EQ(LayoutTab::rows(layout.staves[1])[5].substr(0, 17), "0--0-0--0--0-0--|");
}

}  // namespace
