// One tab rendered to a WAV file through the synthesizer, and listened to:
// the notes begin where the schedule puts them, at their pitches.
#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "music/TabMusic.h"
#include "sound/WavRender.h"
#include "support/MusicFixtures.h"
#include "support/SoundAnalysis.h"
#include "support/SoundMissing.h"

namespace {

double hertzOf(int key)
{
    return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

TEST(RenderedSoundTest, NotesBeginOnTimeAtTheirPitches)
{
    if (const std::string why = whySoundCannotRun(); !why.empty())
        GTEST_SKIP() << why;
    MachineSound sound;
    // On the G string, a second apart, each a beat (four steps, 500 ms)
    // after a short muted note that ends the one before, so that each begins
    // in near silence; a measure line between the second and the third
    // takes no time.
    const auto tab = MusicFixtures::tabOf({{"----------------|", "----------------|",
                                            "x---0---x---2---|x---4---x---9", "----------------|",
                                            "----------------|", "----------------|"}});
    const Music::Piece piece = Music::read(*tab);
    const auto samples = SoundAnalysis::leftChannel(WavRender::render(*sound.synthesizer, piece));
    ASSERT_TRUE(samples);
    EXPECT_EQ(samples->size(), static_cast<std::size_t>(std::lround(32 * 125 * 44.1)))
        << "as long as the tab: two measures of 4/4, the second rounded up to them";
    EXPECT_GT(SoundAnalysis::peak(*samples), 0.05) << "not silent";

    struct Expected {
        double atMs;
        int key;
    };
    for (const Expected& note : {Expected{500, 55}, Expected{1500, 57}, Expected{2500, 59}, Expected{3500, 64}}) {
        SCOPED_TRACE(note.atMs);
        const auto onset = SoundAnalysis::onsetMs(*samples, note.atMs - 20, note.atMs + 50);
        ASSERT_TRUE(onset);
        EXPECT_NEAR(*onset, note.atMs, 2.0);
        const auto hertz = SoundAnalysis::fundamentalHz(*samples, note.atMs + 60);
        ASSERT_TRUE(hertz);
        EXPECT_NEAR(*hertz, hertzOf(note.key), hertzOf(note.key) * 0.01);
    }
}

}  // namespace
