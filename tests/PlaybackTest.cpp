// Playback in the editor: the cursor's path and the page turns on the fake
// clock, a key that stops it, the messages of what is missing, and "P"
// writing the sound into a file.
#include <gtest/gtest.h>


#include "music/TabMusic.h"
#include "sound/Playback.h"
#include "support/EnvironmentSetting.h"
#include "support/Fixtures.h"
#include "support/ShownViews.h"
#include "support/SoundMissing.h"
#include "support/WorkingFolder.h"
#include "support/TempFolder.h"

namespace {

struct CursorAt {
    long long atMs;
    int topStaff;
    int row;
    int column;
    bool operator==(const CursorAt&) const = default;
};

std::ostream& operator<<(std::ostream& out, const CursorAt& at)
{
    return out << at.atMs << "ms staff " << at.topStaff << " row " << at.row << " column " << at.column;
}

// Notes on staff 0 at cells 0 and 66, staff 1 at cell 1, staff 2 at cell 0;
// the cursor on the third string of the top staff, at the first cell.
void placeThreeStaves(Harness& h)
{
    place(h, Placement{3, 5, 0,
                       {{Tab::cellIndex(0, 0, 0), "0"},
                        {Tab::cellIndex(0, 0, 66), "3"},
                        {Tab::cellIndex(1, 4, 1), "2"},
                        {Tab::cellIndex(2, 5, 0), "0"}}});
}

// Plays from the cursor with nothing but the clock.
void follow(Harness& h)
{
    const Music::Piece piece = Music::read(h.editor().document);
    const Schedule::Plan plan =
        Schedule::forPlayback(piece, piece.stepOf(h.state().topStaff, h.state().cursorColumn - 5));
    Playback::follow(h.editor(), plan, [](double) {});
}

// Where the block cursor was seen, from the screen shown as `first` on,
// each time it had moved: the time, the top window's staff (counted from 0)
// and the block's row and column.
std::vector<CursorAt> blockPath(const Harness& h, std::size_t first)
{
    std::vector<CursorAt> path;
    const auto& shown = h.terminal().shown();
    for (std::size_t i = first; i < shown.size(); ++i) {
        const TextScreen& screen = shown[i].screen;
        for (int row = 1; row <= 14; ++row)
            for (int column = 5; column <= 72; ++column) {
                if (screen.byteAt(row, column) != 219)
                    continue;
                std::string staff;
                for (int c = 74; c <= 75 && screen.byteAt(1, c) != ' '; ++c)
                    staff += static_cast<char>(screen.byteAt(1, c));
                const CursorAt at{shown[i].atMs, std::stoi(staff) - 1, row, column};
                if (path.empty() || path.back().topStaff != at.topStaff || path.back().row != at.row ||
                    path.back().column != at.column)
                    path.push_back(at);
            }
    }
    return path;
}

TEST(PlaybackTest, TheCursorFollowsThePlayedColumnAndTurnsThePages)
{
    Harness h("");
    placeThreeStaves(h);
    h.terminal().add("<@600000>z");  // long after the end
    const long long start = h.terminal().elapsedMs();
    const std::size_t first = h.terminal().shown().size();
    follow(h);
    const std::vector<CursorAt> path = blockPath(h, first);
    // A step is 125 ms; the cursor is moved on the wake-up after each. The
    // first staff takes 68 steps, the second its two columns rounded up to
    // a beat, its rests after its note.
    ASSERT_EQ(path.size(), 68u + 3 + 1);
    EXPECT_EQ(path[0], (CursorAt{start, 0, 3, 5}));
    EXPECT_EQ(path[1], (CursorAt{start + 125, 0, 3, 6}));
    EXPECT_EQ(path[67], (CursorAt{start + 67 * 125, 0, 3, 72}));
    EXPECT_EQ(path[68], (CursorAt{start + 68 * 125, 0, 11, 5})) << "the bottom window's staff";
    EXPECT_EQ(path[69], (CursorAt{start + 69 * 125, 0, 11, 6}));
    EXPECT_EQ(path[70], (CursorAt{start + 70 * 125, 0, 11, 7})) << "the rests after its last note";
    EXPECT_EQ(path[71], (CursorAt{start + 72 * 125, 2, 3, 5})) << "the page turned";
    EXPECT_EQ(path.back().atMs, start + 72 * 125) << "it rests on the last note while it rings";
    EXPECT_EQ(h.terminal().elapsedMs(), start + 72 * 125 + 4 * 125) << "to the end of its beat";
    EXPECT_EQ(h.text(1, 74, 2), "3 ") << "the staves shown were drawn";
    EXPECT_EQ(h.state().topStaff, 2);
    EXPECT_EQ(h.state().cursorRow, 3);
    EXPECT_EQ(h.state().cursorColumn, 5) << "where playback stopped";
    EXPECT_EQ(h.text(23, 1, 30), std::string(30, ' '));
}

TEST(PlaybackTest, ShowsPlayingAndTheBlockCursor)
{
    Harness h("");
    placeThreeStaves(h);
    h.terminal().add("<@600000>z");
    const std::size_t before = h.terminal().shown().size();
    follow(h);
    const auto& shown = h.terminal().shown();
    ASSERT_GT(shown.size(), before + 2);
    EXPECT_TRUE(promptRowEverShows(h.terminal(), "Playing ... [any key] to stop"));
    EXPECT_EQ(shown[before].screen.byteAt(3, 5), 219) << "the block on the first column";
}

TEST(PlaybackTest, AnyKeyStopsItAndIsNotActedOn)
{
    for (const char* key : {"7", "<Down>", "<F1>", "<Esc>"}) {
        SCOPED_TRACE(key);
        Harness h("");
        placeThreeStaves(h);
        const long long start = h.terminal().elapsedMs();
        h.terminal().add("<@" + std::to_string(start + 300) + ">" + key);
        follow(h);
        EXPECT_EQ(h.terminal().elapsedMs(), start + 300);
        EXPECT_EQ(h.state().cursorRow, 3);
        EXPECT_EQ(h.state().cursorColumn, 7) << "where it stopped";
        EXPECT_FALSE(h.editor().keyboard.take()) << "the key was dropped";
        h.run("");
        EXPECT_EQ(h.editor().document[Tab::cellIndex(0, 2, 2)], "");
        EXPECT_EQ(h.state().cursorRow, 3);
        EXPECT_EQ(h.text(1, 2, 3), "E +") << "no help page";
        EXPECT_EQ(h.text(23, 1, 30), std::string(30, ' '));
    }
}

TEST(PlaybackTest, SaysWhatIsMissingUntilTheNextKey)
{
    struct Case {
        SoundMissing::Part part;
        const char* message;
    };
    const Case cases[] = {
        {SoundMissing::Part::Library, "No sound: install libfluidsynth3"},
        {SoundMissing::Part::SoundFont, "No sound: no SoundFont found"},
        {SoundMissing::Part::WholeSoundFont, "No sound: the SoundFont cannot be loaded"},
        {SoundMissing::Part::Device, "No sound: no audio device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        if (c.part != SoundMissing::Part::Library && !whySoundCannotRun().empty())
            GTEST_SKIP() << whySoundCannotRun();
        SoundMissing missing(c.part);
        Harness h("7<Left>P<@5000>8");
        EXPECT_TRUE(promptRowEverShows(h.terminal(), c.message));
        EXPECT_EQ(h.text(23, 1, 34), std::string(34, ' '));
        EXPECT_EQ(h.editor().document[0], "8") << "the key after the message acts";
    }
}

// Plays the two notes of the top string, at columns 0 and 16, into a file
// from the first column until a key this long after "P"; the file's bytes.
std::string playIntoAFile(int keyAfterMs)
{
    TempFolder temp;
    const auto file = temp.path() / "played.wav";
    EnvironmentSetting audio("FRETLY_AUDIO", "file:" + file.string());
    Harness h("");
    place(h, Placement{1, 5, 0, {{Tab::cellIndex(0, 0, 0), "0"}, {Tab::cellIndex(0, 0, 16), "3"}}});
    const long long start = h.terminal().elapsedMs();
    h.run("P<@" + std::to_string(start + keyAfterMs) + ">z");
    return fileBytes(file);
}

TEST(PlaybackTest, PlaysIntoAFileInTime)
{
    if (const std::string why = whySoundCannotRun(); !why.empty())
        GTEST_SKIP() << why;
    // Two notes: two seconds, then the last to the end of its beat.
    const std::string bytes = playIntoAFile(600000);
    ASSERT_EQ(bytes.size(), 44 + 2500 * 441 / 10 * 4u);
    EXPECT_NE(bytes.substr(44).find_first_not_of('\0'), std::string::npos) << "not silent";
}

TEST(PlaybackTest, AStopEndsTheFileWhereItStopped)
{
    if (const std::string why = whySoundCannotRun(); !why.empty())
        GTEST_SKIP() << why;
    EXPECT_EQ(playIntoAFile(1000).size(), 44 + 44100 * 4u);
}

}  // namespace
