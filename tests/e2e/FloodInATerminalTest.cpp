// A megabyte of random keys and escape sequences, typed as fast as the
// terminal takes them: the editor keeps reading, its memory stays bounded,
// and it still quits as asked.
#include <fstream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "e2e/TerminalChecks.h"

namespace {

using namespace std::chrono_literals;
using namespace TerminalChecks;

// Printable ASCII but "q", which could quit, and "/", which could make a
// file name reach out of the run's folder.
std::string floodAlphabet()
{
    std::string letters;
    for (char c = ' '; c <= '~'; ++c)
        if (c != 'q' && c != '/')
            letters += c;
    return letters;
}

// Bytes as an xterm sends them for the editor's keys, with and without
// modifiers, and some that no terminal sends: a lone Escape, Alt with a key,
// unknown, unfinished and overlong sequences.
std::string randomSequence(std::mt19937& random, const std::string& letters)
{
    static const char* const known[] = {
        "\033[A",    "\033[B",    "\033[C",    "\033[D",    "\033OA",    "\033OB",   "\033OC",   "\033OD",
        "\033[H",    "\033[F",    "\033[5~",   "\033[6~",   "\033[2~",   "\033[3~",  "\033OP",   "\033OQ",
        "\033OR",    "\033OS",    "\033[15~",  "\033[17~",  "\033[24~",  "\033[1;2A", "\033[1;5C", "\033[5;3~",
        "\033[1;2P", "\r",        "\r",        "\r",        "\x7f",      "\033",     "\033[",    "\033[1;",
    };
    const auto pick = [&](std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random); };
    const auto parameters = [&](std::size_t most) {
        std::string text;
        for (std::size_t i = pick(most + 1); i > 0; --i)
            text += "0123456789;"[pick(11)];
        return text;
    };
    const std::size_t kind = pick(256);
    if (kind == 0)
        return "\033[" + parameters(4096);  // far longer than any key's
    if (kind < 64)
        return std::string("\033") + letters[pick(letters.size())];
    if (kind < 128)
        return "\033[" + parameters(5) + "ABCDFHPRS~mzu"[pick(13)];
    return known[pick(std::size(known))];
}

std::string flood(std::size_t size)
{
    std::mt19937 random(20261223);
    const std::string letters = floodAlphabet();
    std::uniform_int_distribution<std::size_t> letter(0, letters.size() - 1);
    std::bernoulli_distribution sequence(0.15);
    std::string bytes;
    while (bytes.size() < size)
        bytes += sequence(random) ? randomSequence(random, letters) : std::string(1, letters[letter(random)]);
    return bytes;
}

// The most memory the process has held, in bytes, from /proc.
std::size_t peakMemory(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::stoul(line.substr(6)) * 1024;
    return 0;
}

bool asksToQuit(const VirtualScreen& screen)
{
    return screen.text(23, 1, 24) == "Lose all changes? (y/n) ";
}

// Closes whatever dialogue the flood left open and asks to quit. The keys go
// one at a time, each once the editor had time to read it alone: keys that
// come with a dialogue's answer are dropped with it. While the keys of the
// flood still fill the keyboard buffer new ones are dropped as well, so it
// tries again, for as long as a loaded machine may need to work through the
// flood.
bool reachQuitQuestion(PtySession& session)
{
    for (int attempt = 0; attempt < 15; ++attempt) {
        for (const char* key : {"<Esc>", "<Enter>", "<Enter>", "<Enter>", "c", "n", "<Esc>"}) {
            session.send(key);
            session.readFor(300ms);
        }
        session.send("q");
        if (session.waitUntil(asksToQuit, timeout))
            return true;
    }
    return false;
}

// Under AddressSanitizer freed memory is held back on purpose: the peak says
// nothing about the editor there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool memoryMeasured = false;
#else
constexpr bool memoryMeasured = true;
#endif

TEST(FloodInATerminal, AMegabyteOfRandomKeysLeavesTheEditorResponsiveAndItsMemoryBounded)
{
    // With the chord files, so that the chord tools do their whole work.
    PtySession session({FRETLY_BINARY}, [](const std::filesystem::path& folder) {
        for (const char* name : {"chdcht.dat", "chrdbs.dat"})
            std::filesystem::copy_file(std::filesystem::path(FRETLY_DATA_DIR) / name, folder / name);
    });
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    const std::string bytes = flood(1024 * 1024);

    // In parts, so that each has the harness's whole wait to be taken.
    constexpr std::size_t part = 4096;
    for (std::size_t start = 0; start < bytes.size(); start += part)
        session.sendBytes(std::string_view(bytes).substr(start, part));

    ASSERT_TRUE(reachQuitQuestion(session)) << session.screen().rowText(23);
    constexpr std::size_t bound = 64 * 1024 * 1024;
    if (memoryMeasured) {
        EXPECT_LT(peakMemory(session.process().pid()), bound);
    }
    session.send("y");
    EXPECT_EQ(session.waitForExit(3 * timeout), (ExitStatus{0, 0}));
}

}  // namespace
