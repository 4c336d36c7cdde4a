// Sound in a real terminal: the library is loaded by the first "P", not
// before; with no audio device or a damaged SoundFont the message stands
// alone on a clean screen (what a sound library prints goes to its log, not
// onto the terminal); a WAV file being played into is whole when a signal
// ends Fretly; a long WAV output shows its progress while the cursor
// blinks, and Escape or a signal ends it leaving the earlier file; an
// export renders within a small memory limit.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "e2e/TerminalChecks.h"
#include "files/WorkFileFormat.h"
#include "support/MusicFixtures.h"
#include "support/SoundAnalysis.h"
#include "support/SoundMissing.h"
#include "support/TempFolder.h"
#include "support/WorkingFolder.h"

namespace {

using namespace TerminalChecks;

// Whether the running editor has the synthesizer library loaded.
bool holdsTheLibrary(const PtySession& session)
{
    return fileBytes("/proc/" + std::to_string(session.process().pid()) + "/maps").find("libfluidsynth") !=
           std::string::npos;
}

// Types a note in the first cell and puts the cursor back on it, each key
// once the one before shows.
void typeANoteAndStandOnIt(PtySession& session)
{
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    session.send("7");
    ASSERT_TRUE(shows(session, 1, 5, "7"));
    session.send("<Left>");
    ASSERT_TRUE(shows(session, 1, 5, "█"));
}

// What keeps sound from working stands alone on row 23 until the next key;
// what the libraries printed meanwhile is in the log of the state folder,
// not on the screen.
TEST(SoundInATerminal, WhatIsMissingIsSaidOnACleanScreen)
{
    if (const std::string why = whySoundCannotRun(); !why.empty())
        GTEST_SKIP() << why;
    struct Case {
        SoundMissing::Part missing;
        std::string message;
        const char* logged;  // some of what the library printed
    };
    const Case cases[] = {
        {SoundMissing::Part::Device, "No sound: no audio device", nullptr},
        {SoundMissing::Part::WholeSoundFont, "No sound: the SoundFont cannot be loaded", "CRITICAL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        SoundMissing missing(c.missing);
        PtySession session({FRETLY_BINARY});
        typeANoteAndStandOnIt(session);
        const std::vector<std::string> before{session.screen().text(2, 1, 80), session.screen().text(24, 1, 80)};
        EXPECT_FALSE(holdsTheLibrary(session)) << "not loaded at start-up";
        session.send("P");
        ASSERT_TRUE(shows(session, 23, 1, c.message));
        EXPECT_TRUE(holdsTheLibrary(session));
        session.readFor(std::chrono::milliseconds(300));
        EXPECT_EQ(session.screen().text(23, 1, 80), c.message + std::string(80 - c.message.size(), ' '));
        for (int row = 1; row <= 25; ++row) {
            EXPECT_EQ(session.screen().text(row, 1, 80).find("CRITICAL"), std::string::npos) << "row " << row;
        }
        EXPECT_EQ(session.screen().text(2, 1, 80), before[0]);
        EXPECT_EQ(session.screen().text(24, 1, 80), before[1]);
        if (c.logged) {
            EXPECT_NE(fileBytes(session.stateHome() / "fretly" / "sound.log").find(c.logged), std::string::npos);
        }
        session.send("8");
        EXPECT_TRUE(shows(session, 23, 1, std::string(30, ' ')));
    }
}

TEST(SoundInATerminal, AFilePlayedIntoIsWholeWhenASignalEndsFretly)
{
    if (const std::string why = whySoundCannotRun(); !why.empty())
        GTEST_SKIP() << why;
    EnvironmentSetting audio("FRETLY_AUDIO", "file:played.wav");
    PtySession session({FRETLY_BINARY});
    typeANoteAndStandOnIt(session);
    session.send("P");
    ASSERT_TRUE(shows(session, 23, 1, "Playing ... [any key] to stop"));
    session.readFor(std::chrono::milliseconds(600));
    session.signal(SIGTERM);
    ASSERT_TRUE(session.waitForExit(timeout));
    const auto samples = SoundAnalysis::leftChannel(fileBytes(session.folder() / "played.wav"));
    ASSERT_TRUE(samples) << "a valid WAV file";
    // What was played until the signal: some of the note, never more than
    // the note rings (a loaded machine may have played less of it).
    EXPECT_GT(samples->size(), 0u);
    EXPECT_LT(samples->size(), 44100 * 2);
    EXPECT_GT(SoundAnalysis::peak(*samples), 0.05);
}

// The longest tab there is: every staff full, at 20 beats a minute (17
// minutes of sound), as a work file in the folder; an earlier full.wav
// beside it.
void putTheLongestTab(const std::filesystem::path& folder)
{
    putFile(folder / "full.frx", WorkFileFormat::write(*MusicFixtures::fullTab(20), EditorState{}));
    putFile(folder / "full.wav", "an earlier file");
}

// "o full.wav", replacing the earlier file, until its progress shows.
void startTheLongOutput(PtySession& session)
{
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    session.send("o");
    ASSERT_TRUE(session.waitForText("Enter Filename", timeout));
    session.send("full.wav<Enter>");
    ASSERT_TRUE(session.waitForText("Replace it? (y/n)", timeout));
    session.send("y");
    ASSERT_TRUE(session.waitForText("Writing full.wav", timeout));
}

TEST(SoundInATerminal, ALongOutputShowsItsProgressKeepsBlinkingAndEscapeCancelsIt)
{
    if (const std::string why = whySoundCannotRun(); !why.empty())
        GTEST_SKIP() << why;
    PtySession session({FRETLY_BINARY, "full.frx"}, putTheLongestTab);
    startTheLongOutput(session);
    const auto writing = [](const VirtualScreen& s) { return s.text(23, 1, 16) == "Writing full.wav"; };
    for (const char* shown : {"█", "0", "█"}) {
        ASSERT_TRUE(session.waitUntil([&](const VirtualScreen& s) { return writing(s) && s.text(1, 5, 1) == shown; },
                                      timeout))
            << "the cursor blinks while it writes: " << shown;
    }
    EXPECT_NE(session.screen().text(23, 17, 6).find('%'), std::string::npos) << session.screen().text(23, 1, 30);
    session.send("<Esc>");
    ASSERT_TRUE(shows(session, 23, 1, std::string(62, ' ')));
    EXPECT_EQ(fileBytes(session.folder() / "full.wav"), "an earlier file");
    EXPECT_EQ(listingOf(session.folder()), "full.frx\nfull.wav\n") << "no new file left behind";
    session.send("7");
    EXPECT_TRUE(shows(session, 1, 5, "7")) << "the editor goes on";
}

TEST(SoundInATerminal, ASignalEndsALongOutputAtOnce)
{
    if (const std::string why = whySoundCannotRun(); !why.empty())
        GTEST_SKIP() << why;
    PtySession session({FRETLY_BINARY, "full.frx"}, putTheLongestTab);
    startTheLongOutput(session);
    session.signal(SIGTERM);
    const auto ended = session.waitForExit(timeout);
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->signal, SIGTERM) << "the tab was unchanged: nothing to rescue";
    EXPECT_EQ(fileBytes(session.folder() / "full.wav"), "an earlier file");
    EXPECT_EQ(listingOf(session.folder()), "full.frx\nfull.wav\n");
}

// The file never stands whole in memory: under a limit of 200 MB of address
// space the longest tab (a file of 180 MB) is written whole.
TEST(SoundInATerminal, TheLongestTabExportsWithinAMemoryLimit)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a sanitized build reserves more address space than the limit";
#else
    if (const std::string why = whySoundCannotRun(); !why.empty())
        GTEST_SKIP() << why;
    const WorkingFolder folder{""};
    putTheLongestTab(folder.path());
    const std::string command = std::string("prlimit --as=200000000 ") + FRETLY_BINARY + " --export full.frx full.wav";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto size = std::filesystem::file_size("full.wav");
    EXPECT_EQ(size, 44 + 4 * std::uint64_t{44100} * 20 * 68 * 3 / 4) << "every column of every staff, 0.75 s each";
#endif
}

// The reader of the pipe takes the start of the file and leaves: the
// export fails with the reason, and no signal ends it.
TEST(SoundInATerminal, AnExportIntoAPipeWhoseReaderLeavesSaysSo)
{
    if (const std::string why = whySoundCannotRun(); !why.empty())
        GTEST_SKIP() << why;
    const WorkingFolder folder{""};
    putFile("riff.frx", WorkFileFormat::write(*MusicFixtures::fullTab(), EditorState{}));
    ASSERT_EQ(::mkfifo("riff.wav", 0600), 0);
    // Open before the export starts, so that the export finds its reader.
    const int reader = ::open("riff.wav", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    std::thread leaving([reader] {
        char start[1000];
        std::size_t got = 0;
        for (const auto deadline = std::chrono::steady_clock::now() + timeout;
             got < sizeof start && std::chrono::steady_clock::now() < deadline;) {
            const ssize_t read = ::read(reader, start + got, sizeof start - got);
            if (read > 0)
                got += static_cast<std::size_t>(read);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::close(reader);
    });
    const int status = std::system((std::string(FRETLY_BINARY) + " --export riff.frx riff.wav 2>err.txt").c_str());
    leaving.join();
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(fileBytes("err.txt"), "fretly: cannot write riff.wav: Broken pipe\n");
}

}  // namespace
