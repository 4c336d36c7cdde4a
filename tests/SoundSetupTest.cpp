/*
 * Tests how a SoundFont is chosen, which problem is named when sound cannot be set up, where the
 * output goes, and what happens without a device. The lookup runs from a table: a row fills two
 * temporary folders, and the path found is compared relative to their parent. The setup tests put
 * a fake environment beside the machine's own library and files, so cases that need FluidSynth are
 * skipped where it does not load.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <variant>

#include "platform/PosixSystem.h"
#include "sound/SoundFontLookup.h"
#include "sound/SoundSetup.h"
#include "sound/Synthesizer.h"
#include "support/FakeEnvironment.h"
#include "support/SoundMissing.h"
#include "support/TempFolder.h"

namespace {

struct LookupCase {
    const char* name;
    std::vector<std::pair<std::string, int>> first;   // file names and sizes
    std::vector<std::pair<std::string, int>> second;
    std::optional<std::string> given;                 // relative to the temporary folder
    std::optional<std::string> expected;
};

void PrintTo(const LookupCase& c, std::ostream* out)
{
    *out << c.name;
}

class SoundFontLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(SoundFontLookupTest, FindsTheSoundFontToPlayWith)
{
    const LookupCase& c = GetParam();
    TempFolder temp;
    const auto fill = [&](const std::string& folder, const std::vector<std::pair<std::string, int>>& files) {
        std::filesystem::create_directories(temp.path() / folder);
        // The bytes are filler, so the lookup must settle on names and sizes without reading a
        // real SoundFont.
        for (const auto& [name, size] : files)
            std::ofstream(temp.path() / folder / name) << std::string(size, 's');
    };
    fill("first", c.first);
    fill("second", c.second);
    std::optional<std::string> given;
    // A path given but absent differs from none given: AMissingOneGivenIsNoneAtAll expects
    // nothing, although first/default-GM.sf2 is there to fall back on.
    if (c.given)
        given = (temp.path() / *c.given).string();
    PosixFileSystem files;
    // The folder "none" is never created, so each row also has the search pass over a folder that
    // does not exist.
    const auto found = SoundFontLookup::find(
        files, given, {temp.path() / "first", temp.path() / "second", temp.path() / "none"});
    if (!c.expected) {
        EXPECT_FALSE(found) << *found;
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(std::filesystem::relative(*found, temp.path()).string(), *c.expected);
}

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

// Sound made with the variables given, and the machine's library and files.
struct SoundWith {
    FakeEnvironment environment;
    PosixSystem machine;
    SoundSetup::System system() { return {machine.library, environment, machine.files}; }
};

bool libraryInstalled()
{
    PosixSystem machine;
    return FluidSynth::load(machine.library).has_value();
}

TEST(SoundSetupTest, NamesWhatIsMissing)
{
    TempFolder temp;
    const auto damaged = temp.path() / "damaged.sf2";
    // This file exists and is named .sf2, so it passes the lookup and fails only on loading, which
    // gives it another message than the missing path.
    std::ofstream(damaged) << "RIFF, but no SoundFont";
    struct Case {
        std::string variable;
        std::string value;
        bool needsLibrary;
        const char* message;
    };
    // The case without the library must stay first, because the skip below leaves the whole test
    // and not just one turn of the loop.
    const Case cases[] = {
        {"FRETLY_FLUIDSYNTH", "/nonexistent/libfluidsynth.so.3", false, "No sound: install libfluidsynth3"},
        {"FRETLY_SOUNDFONT", "/nonexistent/none.sf2", true, "No sound: no SoundFont found"},
        {"FRETLY_SOUNDFONT", damaged.string(), true, "No sound: the SoundFont cannot be loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        if (c.needsLibrary && !libraryInstalled())
            GTEST_SKIP() << "libfluidsynth3 is not installed: the SoundFont cases need it";
        // The braces follow the order of SoundWith's members: one variable for the environment,
        // then a default machine.
        SoundWith sound{{{c.variable, c.value}}, {}};
        const auto made = SoundSetup::synthesizer(sound.system());
        ASSERT_TRUE(std::holds_alternative<SoundSetup::Problem>(made));
        EXPECT_EQ(SoundSetup::message(std::get<SoundSetup::Problem>(made)), c.message);
    }
}

TEST(SoundSetupTest, TheFileTargetComesFromTheEnvironment)
{
    EXPECT_EQ(SoundSetup::target(FakeEnvironment{{"FRETLY_AUDIO", "file:out/played.wav"}}).file,
              std::filesystem::path("out/played.wav"));
    // A bare "file:" names no path, so it counts as no file target, just like an empty value or
    // another device.
    for (const char* device : {"", "file:", "alsa"})
        EXPECT_FALSE(SoundSetup::target(FakeEnvironment{{"FRETLY_AUDIO", device}}).file) << device;
}

TEST(SynthesizerTest, WithoutADeviceNoDriverStarts)
{
    if (const std::string why = whySoundCannotRun(); !why.empty())
        GTEST_SKIP() << why;
    SoundMissing missing(SoundMissing::Part::Device);
    PosixSystem machine;
    auto made = SoundSetup::synthesizer({machine.library, machine.environment, machine.files});
    // std::get throws if a Problem came back, so the synthesizer itself must be made here and only
    // starting the device may fail.
    EXPECT_FALSE(std::get<std::unique_ptr<Synthesizer>>(made)->startDevice());
}

}  // namespace
