// Which track the tab takes: the question's list, the first six-string
// track taken without a choice, and why the others are refused.
#include <gtest/gtest.h>

#include "music/TrackChoice.h"
#include "support/GuitarProWriter.h"
#include "support/ImportedFile.h"
#include "support/LayoutTab.h"

namespace {

// Makes the song behind the three tests, whose tracks differ in what decides a choice: the number
// of strings, the drum flag and the name. Their order matters, since the tests name tracks by
// index: 0 and 1 are the guitars, 2 the bass, 3 and 4 drums, 5 the seven-string guitar.
Song band()
{
    Song song = LayoutTab::song(1);
    Song::Track guitar = song.tracks.front();
    song.tracks.clear();
    Song::Track bass = guitar;
    bass.name = "Bass";
    bass.tuning = {43, 38, 33, 28};
    Song::Track drums = guitar;
    drums.name = "Drums";
    drums.percussion = true;
    // Still drums, but without a name, so the list has to fall back on the track's number and add
    // "(drums)" to it.
    Song::Track kit = drums;
    kit.name = "";
    Song::Track seven = guitar;
    seven.name = "Seven";
    seven.tuning.push_back(35);
    for (const char* name : {"Rhythm Guitar", "Solo Guitar"}) {
        guitar.name = name;
        song.tracks.push_back(guitar);
    }
    song.tracks.push_back(bass);
    song.tracks.push_back(drums);
    song.tracks.push_back(kit);
    song.tracks.push_back(seven);
    return song;
}

TEST(TrackChoice, ListsTheTracksAsTheQuestionShowsThem)
{
    EXPECT_EQ(TrackChoice::list(band()),
              "1 Rhythm Guitar, 2 Solo Guitar, 3 Bass (4 strings), 4 Drums, 5 Track 5 (drums), 6 Seven (7 strings)");
}

TEST(TrackChoice, TakesTheFirstSixStringTrackAndSaysWhyOthersAreRefused)
{
    Song song = band();
    // Indices count from zero and the messages from one: index 2 is refused as "track 3", and
    // index 6 is one past the end.
    EXPECT_EQ(TrackChoice::firstPlayable(song), 0);
    EXPECT_EQ(TrackChoice::refusal(song, 1), std::nullopt);
    EXPECT_EQ(TrackChoice::refusal(song, 2), "track 3, Bass, has 4 strings; Fretly edits six-string tracks");
    EXPECT_EQ(TrackChoice::refusal(song, 3), "track 4, Drums, is drums; Fretly edits six-string tracks");
    EXPECT_EQ(TrackChoice::refusal(song, 5), "track 6, Seven, has 7 strings; Fretly edits six-string tracks");
    EXPECT_EQ(TrackChoice::refusal(song, 6), "there is no track 7 (the song has 6)");
    // Bass, Drums, the unnamed kit and Seven move down to 0 to 3. Both drum tracks have six
    // strings, copied from the guitar, so their flag alone rules them out.
    song.tracks.erase(song.tracks.begin(), song.tracks.begin() + 2);
    EXPECT_EQ(TrackChoice::firstPlayable(song), std::nullopt);
    song.tracks[3].tuning.pop_back();  // Seven, now of six strings
    EXPECT_EQ(TrackChoice::firstPlayable(song), 3);
}

// The same from a Guitar Pro file: its drum flag and its strings.
TEST(TrackChoice, OfAGuitarProFile)
{
    const Song song = importedSong("band.gp5", GuitarProWriter::write(band()));
    EXPECT_EQ(TrackChoice::list(song),
              "1 Rhythm Guitar, 2 Solo Guitar, 3 Bass (4 strings), 4 Drums, 5 Track 5 (drums), 6 Seven (7 strings)");
    EXPECT_EQ(TrackChoice::firstPlayable(song), 0);
}

}  // namespace
