// A WAV file of the tab from "o" and from --export: the whole tab rendered,
// as long as the tab and not silent; where the library or SoundFont is
// missing, its message, and no file.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/CommandLine.h"
#include "app/Launch.h"
#include "files/WorkFileFormat.h"
#include "platform/PosixFileSystem.h"
#include "sound/FluidSynthApi.h"
#include "support/CollectedOutput.h"
#include "support/Fixtures.h"
#include "support/ShownViews.h"
#include "support/SoundAnalysis.h"
#include "support/SoundMissing.h"
#include "support/WorkingFolder.h"

namespace {

class WavOutput : public ::testing::Test {
protected:
    WorkingFolder folder{""};

    // A note on the first staff and one at the eleventh column of the
    // fifth, at 120 beats a minute: a beat and three, the staves between
    // taking no time.
    static constexpr double tabSeconds = (4 + 12) * 0.125;

    static void expectTheTab(const std::string& wav)
    {
        const auto samples = SoundAnalysis::leftChannel(wav);
        ASSERT_TRUE(samples) << "a 44,100 Hz 16-bit stereo WAV file";
        EXPECT_EQ(samples->size(), static_cast<std::size_t>(std::lround(tabSeconds * 44100)));
        EXPECT_GT(SoundAnalysis::peak(*samples), 0.05) << "not silent";
    }

    int exportTab(const std::string& output, std::string& err)
    {
        auto document = std::make_unique<TabDocument>();
        (*document)[Tab::cellIndex(0, 0, 0)] = "3";
        (*document)[Tab::cellIndex(4, 5, 10)] = "5";
        putFile("riff.frx", WorkFileFormat::write(*document, EditorState{}));
        PosixFileSystem files;
        std::string out;
        std::ostringstream errors;
        const int status = Launch::run(CommandLine::parse({"--export", "riff", output}), files, collectedIn(out),
                                       errors, [](const std::optional<StartFile>&) { return 0; });
        err = out + errors.str();
        return status;
    }
};

TEST_F(WavOutput, TheOutputCommandRendersTheWholeTab)
{
    if (const std::string why = whySoundCannotRun(); !why.empty())
        GTEST_SKIP() << why;
    Harness h("");
    place(h, {.cells = {{Tab::cellIndex(0, 0, 0), "3"}, {Tab::cellIndex(4, 5, 10), "5"}}});
    h.run("o<wait>riff.wav<Enter>");
    EXPECT_FALSE(promptRowEverShows(h.terminal(), "Enter Song Title"));
    expectTheTab(fileBytes("riff.wav"));
    EXPECT_EQ(h.text(23, 1, 80), std::string(80, ' '));
    h.run("o<wait>riff.wav<Enter><wait>n");
    EXPECT_TRUE(promptRowEverShows(h.terminal(), "Replace it? (y/n)"));
}

TEST_F(WavOutput, ExportRendersTheWholeTab)
{
    if (const std::string why = whySoundCannotRun(); !why.empty())
        GTEST_SKIP() << why;
    std::string err;
    EXPECT_EQ(exportTab("riff.wav", err), 0);
    EXPECT_EQ(err, "");
    expectTheTab(fileBytes("riff.wav"));
}

TEST_F(WavOutput, WhatIsMissingIsSaidBeforeAnyFileIsOpened)
{
    struct Case {
        SoundMissing::Part part;
        const char* message;
    };
    for (const Case& c : {Case{SoundMissing::Part::Library, "No sound: install libfluidsynth3"},
                          Case{SoundMissing::Part::SoundFont, "No sound: no SoundFont found"}}) {
        SCOPED_TRACE(c.message);
        SoundMissing missing(c.part);
        if (c.part == SoundMissing::Part::SoundFont && !FluidSynth::load())
            GTEST_SKIP() << "libfluidsynth3 is not installed: the SoundFont case needs it";
        std::string err;
        EXPECT_EQ(exportTab("riff.wav", err), 1);
        EXPECT_EQ(err, std::string("fretly: ") + c.message + "\n");

        putFile("old.wav", "old");
        Harness h("7o<wait>old.wav<Enter><@60000>8");
        EXPECT_TRUE(promptRowEverShows(h.terminal(), c.message));
        EXPECT_FALSE(promptRowEverShows(h.terminal(), "Replace it?"));
        EXPECT_FALSE(promptRowEverShows(h.terminal(), "*Disk Error*"));
        EXPECT_EQ(folder.listing(), "old.wav\nriff.frx\n");
        EXPECT_EQ(fileBytes("old.wav"), "old");
    }
}

}  // namespace
