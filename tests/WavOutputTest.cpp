// A WAV file of the tab from "o" and from --export: the whole tab rendered,
// as long as the tab and not silent; where the library or SoundFont is
// missing, its message, and no file; "o" rendering in slices between the
// editor's waits, Escape cancelling it and a failure leaving no file.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/CommandLine.h"
#include "app/Launch.h"
#include "files/WorkFileFormat.h"
#include "platform/PosixSystem.h"
#include "sound/FluidSynthApi.h"
#include "support/CollectedOutput.h"
#include "music/TabMusic.h"
#include "support/Fixtures.h"
#include "support/MusicFixtures.h"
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

    // Five staves last 42.5 seconds, which at 44,100 samples a second is 1,874,250 in the left
    // channel. The exact count shows that silence up to the end of the last staff is rendered too,
    // though the last note starts early in it.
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
        PosixSystem system;
        std::string out;
        std::ostringstream errors;
        const int status = Launch::run(CommandLine::parse({"--export", "riff", output}), system.files, system.library,
                                       system.environment, collectedIn(out), errors,
                                       [](const std::optional<StartFile>&) { return 0; });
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
    // The rendering waits between its slices: a key long after keeps the
    // script going until it is done.
    h.run("o<wait>riff.wav<Enter><@900000>z");
    EXPECT_FALSE(promptRowEverShows(h.terminal(), "Enter Song Title"));
    expectTheTab(fileBytes("riff.wav"));
    EXPECT_EQ(h.text(23, 1, 80), std::string(80, ' '));
    h.run("o<wait>riff.wav<Enter><wait>n");
    EXPECT_TRUE(promptRowEverShows(h.terminal(), "Replace it? (y/n)"));
}

// A full tab takes many slices of the rendering; between them a key
// arrives. Escape cancels it and leaves no file, nor a hidden one, and an
// earlier file whole; any other key is dropped and the file is written. A
// key long after keeps the script going, so that only Escape can stop it.
TEST_F(WavOutput, EscapeCancelsTheRenderingAndOtherKeysDoNot)
{
    if (const std::string why = whySoundCannotRun(); !why.empty())
        GTEST_SKIP() << why;
    struct Case {
        const char* name;
        bool earlierFile;
        const char* keys;  // after the name
        bool written;
    };
    const Case cases[] = {
        {"Escape, no file before", false, "<Enter><wait><Esc><@900000>z", false},
        {"Escape, a file before", true, "<Enter><wait>y<wait><Esc><@900000>z", false},
        {"another key", true, "<Enter><wait>y<wait>7<@900000>z", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove("riff.wav");
        if (c.earlierFile)
            putFile("riff.wav", "an earlier file");
        Harness h("");
        h.editor().document = *MusicFixtures::fullTab();
        h.run(std::string("o<wait>riff.wav") + c.keys);
        if (c.written) {
            const Music::Piece piece = Music::read(h.editor().document);
            const auto samples = SoundAnalysis::leftChannel(fileBytes("riff.wav"));
            ASSERT_TRUE(samples);
            EXPECT_EQ(samples->size(), std::lround(piece.steps * piece.secondsPerStep() * 44100)) << "the whole tab";
        } else if (c.earlierFile) {
            EXPECT_TRUE(fileBytes("riff.wav") == "an earlier file");
        }
        EXPECT_EQ(folder.listing(), c.earlierFile || c.written ? "riff.wav\n" : "");
        EXPECT_EQ(h.editor().document[Tab::cellIndex(0, 0, 0)], "0") << "no key acts meanwhile (the cursor's cell)";
        EXPECT_EQ(h.text(23, 1, 80), std::string(80, ' '));
    }
}

TEST_F(WavOutput, AFailedWriteLeavesNoFileAndTheEarlierOneWhole)
{
    if (const std::string why = whySoundCannotRun(); !why.empty())
        GTEST_SKIP() << why;
    putFile("riff.wav", "an earlier file");
    Harness h("");
    h.editor().document = *MusicFixtures::fullTab();
    h.files().failAt(FileStep::Write, 5);
    h.run("o<wait>riff.wav<Enter><wait>y<@900000>z");
    EXPECT_TRUE(promptRowEverShows(h.terminal(), "*Disk Error*"));
    EXPECT_EQ(fileBytes("riff.wav"), "an earlier file");
    EXPECT_EQ(folder.listing(), "riff.wav\n");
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
                          Case{SoundMissing::Part::SoundFont, "No sound: no SoundFont found"},
                          Case{SoundMissing::Part::WholeSoundFont, "No sound: the SoundFont cannot be loaded"}}) {
        SCOPED_TRACE(c.message);
        SoundMissing missing(c.part);
        PosixSystem machine;
        if (c.part != SoundMissing::Part::Library && !FluidSynth::load(machine.library))
            GTEST_SKIP() << "libfluidsynth3 is not installed: the SoundFont cases need it";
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
