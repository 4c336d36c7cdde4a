/*
 * Checks which SoundFont is picked, how a missing part of the sound setup is worded, how the
 * output target is read from the environment, and that no driver starts without a device. The
 * lookup cases use small files in a temporary folder, so they do not depend on what is installed.
 * The other tests take one part away, or set one environment variable, through a local object that
 * must outlive the call under test. Tests that need the real library or a working sound setup ask
 * for it first and skip themselves otherwise.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <variant>

#include "sound/SoundFontLookup.h"
#include "sound/SoundSetup.h"
#include "sound/Synthesizer.h"
#include "support/SoundMissing.h"
#include "support/TempFolder.h"

namespace {

struct LookupCase {
    const char* name;
    std::vector<std::pair<std::string, int>> first;   // file names and sizes
    std::vector<std::pair<std::string, int>> second;
    // Without a value no SoundFont is asked for and the folders are searched; with one, that path
    // alone decides.
    std::optional<std::string> given;                 // relative to the temporary folder
    std::optional<std::string> expected;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside LookupCase;
// failures then print the case's name.
void PrintTo(const LookupCase& c, std::ostream* out)
{
    *out << c.name;
}

class SoundFontLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(SoundFontLookupTest, FindsTheSoundFontToPlayWith)
{
    const LookupCase& c = GetParam();
    TempFolder temp;
    // The folder is created even for an empty list, so "nothing installed" means folders that
    // exist but hold nothing. Each stream is a temporary, closed at the end of its statement, so
    // the sizes are on disk before the search.
    const auto fill = [&](const std::string& folder, const std::vector<std::pair<std::string, int>>& files) {
        std::filesystem::create_directories(temp.path() / folder);
        for (const auto& [name, size] : files)
            std::ofstream(temp.path() / folder / name) << std::string(size, 's');
    };
    fill("first", c.first);
    fill("second", c.second);
    std::optional<std::string> given;
    if (c.given)
        given = (temp.path() / *c.given).string();
    // The folder "none" is not created: a search path that does not exist must be passed over
    // without an error.
    const auto found =
        SoundFontLookup::find(given, {temp.path() / "first", temp.path() / "second", temp.path() / "none"});
    if (!c.expected) {
        EXPECT_FALSE(found) << *found;
        return;
    }
    // Stops the test here when nothing was found, since the next line dereferences the result.
    ASSERT_TRUE(found);
    EXPECT_EQ(std::filesystem::relative(*found, temp.path()).string(), *c.expected);
}

// A default SoundFont wins whatever its size and folder: 6 bytes in second beat 140 in first.
// Without one the largest wins across both folders. The 900 byte README shows that the extension
// is checked before the size, and ".SF2" that its case does not matter. The names become test
// names, so they may hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundFontLookupTest,
    ::testing::Values(
        LookupCase{"NothingInstalled", {}, {}, std::nullopt, std::nullopt},
        LookupCase{"TheOnlyOne", {}, {{"TimGM6mb.sf2", 6}}, std::nullopt, "second/TimGM6mb.sf2"},
        LookupCase{"TheDefaultBeforeALargerOne", {{"FluidR3_GM.sf2", 140}}, {{"default-GM.sf2", 6}}, std::nullopt,
                   "second/default-GM.sf2"},
        LookupCase{"TheLargerOfTwo", {{"TimGM6mb.sf2", 6}}, {{"FluidR3_GM.sf3", 140}}, std::nullopt,
                   "second/FluidR3_GM.sf3"},
        LookupCase{"OnlySoundFonts", {{"README.txt", 900}, {"TimGM6mb.SF2", 6}}, {}, std::nullopt,
                   "first/TimGM6mb.SF2"},
        LookupCase{"TheOneGivenWins", {{"default-GM.sf2", 6}}, {{"mine.sf2", 1}}, "second/mine.sf2",
                   "second/mine.sf2"},
        LookupCase{"AMissingOneGivenIsNoneAtAll", {{"default-GM.sf2", 6}}, {}, "second/gone.sf2", std::nullopt},
        LookupCase{"AFolderIsNoSoundFont", {}, {}, "first", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoundSetupTest, NamesWhatIsMissing)
{
    {
        SoundMissing missing(SoundMissing::Part::Library);
        const auto found = SoundSetup::find();
        ASSERT_TRUE(std::holds_alternative<SoundSetup::Problem>(found));
        EXPECT_EQ(SoundSetup::message(std::get<SoundSetup::Problem>(found)), "No sound: install libfluidsynth3");
    }
    // The library case stands above this because it needs nothing installed; skipping leaves the
    // function, so the checks below do not run.
    if (!FluidSynth::load())
        GTEST_SKIP() << "libfluidsynth3 is not installed: the SoundFont and device cases need it";
    {
        SoundMissing missing(SoundMissing::Part::SoundFont);
        const auto found = SoundSetup::find();
        ASSERT_TRUE(std::holds_alternative<SoundSetup::Problem>(found));
        EXPECT_EQ(SoundSetup::message(std::get<SoundSetup::Problem>(found)), "No sound: no SoundFont found");
    }
    EXPECT_EQ(SoundSetup::message(SoundSetup::Problem::NoDevice), "No sound: no audio device");
}

TEST(SoundSetupTest, TheFileTargetComesFromTheEnvironment)
{
    {
        EnvironmentSetting audio("FRETLY_AUDIO", "file:out/played.wav");
        EXPECT_EQ(SoundSetup::target().file, std::filesystem::path("out/played.wav"));
    }
    // An empty value, the prefix with no path after it, and a word without the prefix all mean
    // that no file is written.
    for (const char* device : {"", "file:", "alsa"}) {
        EnvironmentSetting audio("FRETLY_AUDIO", std::string(device));
        EXPECT_FALSE(SoundSetup::target().file) << device;
    }
}

TEST(SynthesizerTest, WithoutADeviceNoDriverStarts)
{
    if (const std::string why = whySoundCannotRun(); !why.empty())
        GTEST_SKIP() << why;
    // Declared before find() and alive to the end of the test, so the device is still missing when
    // startDevice() is called. std::get throws if find() reports a problem, which the check above
    // is there to prevent.
    SoundMissing missing(SoundMissing::Part::Device);
    const auto found = std::get<SoundSetup::Found>(SoundSetup::find());
    Synthesizer synthesizer(found.api, found.soundFont);
    EXPECT_FALSE(synthesizer.startDevice());
}

}  // namespace
