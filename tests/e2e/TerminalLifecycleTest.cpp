/*
 * Runs the editor, and a small probe, in a pseudo-terminal and checks the terminal while they run
 * and after they have quit, been refused, been killed or been stopped. Except where a start is
 * refused, a test first waits for text that shows the program is ready, and only then sends keys
 * or signals. Tests that let a shell write a line first can use expectTerminalAsFound to see
 * whether the old screen came back. The stop tests share two steps: startEditing takes a Snapshot,
 * and expectTakenBackOnContinuing compares the repainted screen with it.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <string.h>

#include "e2e/TerminalChecks.h"
#include "support/WorkingFolder.h"

namespace {

using namespace std::chrono_literals;
using namespace TerminalChecks;

TEST(FretlyInATerminal, DrawsTheMainScreenAtTheTopLeftAndBlinks)
{
    PtySession session({FRETLY_BINARY});
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    const VirtualScreen& screen = session.screen();

    // The same three properties are checked with the opposite result by expectTerminalAsFound, so
    // together they show that the editor both sets them and puts them back.
    EXPECT_TRUE(screen.altScreen());
    EXPECT_FALSE(screen.cursorVisible());
    EXPECT_EQ(session.keyBytes("<Up>"), "\033OA") << "cursor keys not in application mode";
    EXPECT_EQ(screen.text(1, 1, 4), " E +");
    EXPECT_EQ(screen.text(1, 73, 1), "+");
    EXPECT_EQ(screen.text(1, 74, 1), "1");
    EXPECT_EQ(screen.text(9, 74, 1), "2");
    EXPECT_EQ(screen.text(15, 1, 12), "╔══Legend═══");
    EXPECT_EQ(screen.text(22, 28, 21), helpHint);

    struct Place {
        int row, column, colour;
    };
    // Four of the places lie in texts checked above: the "E", the "1", the corner of the legend
    // and the first character of the help hint.
    for (const auto [row, column, colour] :
         {Place{1, 2, 15}, Place{1, 74, 11}, Place{15, 1, 3}, Place{21, 4, 9}, Place{22, 28, 14}})
        EXPECT_EQ(screen.pcColour(row, column), colour) << "at row " << row << ", column " << column;

    // The returned predicate keeps only the pointer, which is enough because string literals
    // outlive the wait.
    const auto showsAtCursor = [](const char* text) {
        return [text](const VirtualScreen& shown) { return shown.text(1, 5, 1) == text; };
    };
    // The order matters: first the block, then the dash under it. Either one alone would also pass
    // on a screen that never blinks.
    EXPECT_TRUE(session.waitUntil(showsAtCursor("█"), 1s));
    EXPECT_TRUE(session.waitUntil(showsAtCursor("-"), 1s));
}

// A compiled description (term(5)) of a terminal that can clear its screen
// but cannot place its cursor.
std::string descriptionWithoutCursorAddressing()
{
    const std::string names = "nocup|a terminal without cursor addressing";
    const std::string table = "\033[H\033[2J";
    // Numbers are stored as two bytes, the low one first: 0432 is 0x011A and becomes 1A 01.
    const auto little = [](int value) { return std::string{static_cast<char>(value & 0xff), static_cast<char>(value >> 8)}; };
    constexpr int clearScreen = 5;
    // The sizes count the closing NUL: 42 characters of names give 43, and the 7 bytes of the
    // table give 8. With clearScreen at index 5 the file holds six string entries, so cursor
    // addressing, which has a higher index, counts as absent.
    std::string bytes = little(0432) + little(static_cast<int>(names.size()) + 1) + little(0) + little(0) +
                        little(clearScreen + 1) + little(static_cast<int>(table.size()) + 1);
    bytes += names + '\0';
    // The offsets must start at an even byte. Here 12 header bytes and 43 of names make 55, so one
    // byte is added.
    if (bytes.size() % 2 != 0)
        bytes += '\0';
    // An offset of 0xffff marks a string the terminal lacks. These five fill the places before
    // clearScreen, whose own offset 0 points at the start of the table.
    for (int place = 0; place < clearScreen; ++place)
        bytes += little(0xffff);
    bytes += little(0) + table + '\0';
    return bytes;
}

// A terminal that cannot show the screen is refused before anything is
// written to it, as an unknown one is: a line naming TERM, status 1.
TEST(FretlyInATerminal, ATerminalThatCannotPlaceTheCursorIsRefusedUntouched)
{
    struct Case {
        const char* term;
        const char* message;
    };
    // An empty TERM is reported as one that is not set.
    const Case cases[] = {
        {"dumb", "fretly: TERM=dumb: this terminal cannot place the cursor"},
        {"nocup", "fretly: TERM=nocup: this terminal cannot place the cursor"},
        {"no-such-terminal", "fretly: TERM=no-such-terminal: no description of this terminal type"},
        {"", "fretly: TERM is not set: the terminal type is unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        // The shell takes the argument after its script as "$0", so exec runs the editor. TERMINFO
        // is a relative path and is found only if the shell runs in the folder filled below.
        const std::vector<std::string> command = {
            "/bin/sh", "-c", std::string("printf '%s\\n' '") + shellLine + "'; TERMINFO=terminfo exec \"$0\"",
            FRETLY_BINARY};
        // Descriptions are looked up in a subfolder named after the first letter of the terminal
        // type, hence "n" for "nocup".
        PtySession session(command, TerminalOptions{.term = c.term}, [](const std::filesystem::path& folder) {
            std::filesystem::create_directories(folder / "terminfo" / "n");
            putFile(folder / "terminfo" / "n" / "nocup", descriptionWithoutCursorAddressing());
        });

        // ExitStatus holds the exit code and then the signal number. The message must stand right
        // under the shell's line in row 1, with nothing after it in row 3.
        EXPECT_EQ(session.waitForExit(timeout), (ExitStatus{1, 0}));
        EXPECT_EQ(session.screen().rowText(2), c.message);
        EXPECT_EQ(session.screen().rowText(3), "");
        expectTerminalAsFound(session);
    }
}

// The question comes even though nothing has been typed, so the "y" is needed to get out.
TEST(FretlyInATerminal, QuitsWithStatusZeroLeavingTheTerminalAsFound)
{
    PtySession session(startedFromShell());
    ASSERT_TRUE(session.waitForText(helpHint, timeout));

    session.send("q");
    ASSERT_TRUE(session.waitForText("Lose all changes? (y/n)", timeout));
    EXPECT_EQ(session.screen().text(23, 1, 24), "Lose all changes? (y/n) ");
    session.send("y");

    EXPECT_EQ(session.waitForExit(timeout), (ExitStatus{0, 0}));
    expectTerminalAsFound(session);
}

// SIGTERM, SIGHUP and SIGINT end the run in order; the others give the
// terminal back from their handler, in the middle of whatever was running.
TEST(FretlyInATerminal, SignalsThatEndTheProgramLeaveTheTerminalAsFound)
{
    // Each signal needs a session of its own, since it ends the program. The shell has replaced
    // itself with the editor by exec, so the status is the editor's own: a handler that merely
    // exited with a code would fail the comparison.
    for (const int number : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL, SIGUSR1, SIGALRM}) {
        SCOPED_TRACE(sigdescr_np(number));
        PtySession session(startedFromShell());
        ASSERT_TRUE(session.waitForText(helpHint, timeout));

        session.signal(number);

        EXPECT_EQ(session.waitForExit(timeout), (ExitStatus{0, number})) << "not ended by the signal";
        expectTerminalAsFound(session);
    }
}

// vt100's reset of attributes asks for a delay ("$<2>"), which is no byte
// for the terminal.
TEST(FretlyInATerminal, ACrashOnAVt100WritesNoPaddingMarks)
{
    // The editor is started directly here, with no shell line in row 1, so expectTerminalAsFound
    // cannot be used and the test looks at the marks and the cursor alone.
    PtySession session({FRETLY_BINARY}, TerminalOptions{.term = "vt100"});
    ASSERT_TRUE(session.waitForText(helpHint, timeout));

    session.signal(SIGSEGV);

    EXPECT_EQ(session.waitForExit(timeout), (ExitStatus{0, SIGSEGV}));
    EXPECT_FALSE(session.screen().contains("$<"));
    EXPECT_TRUE(session.screen().cursorVisible());
}

// The probe's exception meets a noexcept function, which calls std::terminate and so ends the
// process with SIGABRT.
TEST(FretlyInATerminal, StdTerminateLeavesTheTerminalAsFoundAndSaysWhatWasThrown)
{
    PtySession session(startedFromShell(FRETLY_TERMINATE_PROBE));
    ASSERT_TRUE(session.waitForText("Probe: press a key", timeout));
    // Makes sure the alternate screen was really in use, or finding it left afterwards would prove
    // nothing.
    EXPECT_TRUE(session.screen().altScreen());

    session.send("x");

    EXPECT_EQ(session.waitForExit(timeout), (ExitStatus{0, SIGABRT}));
    expectTerminalAsFound(session);
    // The message is looked for on the screen that is left at the end. Written before the
    // alternate screen was left, it would have vanished with it.
    EXPECT_TRUE(session.screen().contains("what():  the probe fails")) << session.screen().rowText(2);
}

// A phrase typed, and the screen showing it but for the blinking cursor.
Snapshot startEditing(PtySession& session)
{
    // EXPECT is used because the ASSERT macros return without a value and so compile only in void
    // functions.
    EXPECT_TRUE(session.waitForText(helpHint, timeout));
    session.send("3h5");
    EXPECT_TRUE(session.waitUntil([](const VirtualScreen& s) { return s.text(1, 5, 3) == "3h5"; }, timeout));
    // The three characters fill columns 5 to 7, so the cursor blinks in column 8, the cell the
    // Snapshot leaves out.
    return Snapshot(session.screen(), 1, 8);
}

// Continued, the editor takes the terminal again, repaints it whole and
// reads keys.
void expectTakenBackOnContinuing(PtySession& session, const Snapshot& before)
{
    // Waiting for the alternate screen first keeps the comparison from starting on the shell's
    // screen.
    session.signal(SIGCONT);
    ASSERT_TRUE(session.waitUntil([](const VirtualScreen& s) { return s.altScreen(); }, timeout));
    expectRepaintedAs(session, before);
    EXPECT_FALSE(session.screen().cursorVisible());
    EXPECT_EQ(session.keyBytes("<Up>"), "\033OA") << "cursor keys not in application mode";
    EXPECT_EQ(session.process().modes().c_lflag & (ICANON | ECHO), 0u) << "not in raw mode";

    // The new key lands behind "3h5", which shows that the phrase and the cursor place survived
    // the stop, not just the picture.
    session.send("7");
    EXPECT_TRUE(session.waitUntil([](const VirtualScreen& s) { return s.text(1, 5, 4) == "3h57"; }, timeout));
}

TEST(StoppedAndContinued, SigtstpGivesTheTerminalBackWhileStopped)
{
    PtySession session(startedFromShell());
    const Snapshot before = startEditing(session);

    session.signal(SIGTSTP);
    // The terminal has to be given back before the process stops, as a stopped process can write
    // nothing. Its modes are compared only once the stop is certain.
    ASSERT_TRUE(session.waitUntil([](const VirtualScreen& s) { return !s.altScreen(); }, timeout));
    EXPECT_TRUE(session.process().waitForStop(timeout)) << "not stopped";
    expectTerminalAsFound(session);

    expectTakenBackOnContinuing(session, before);
}

TEST(StoppedAndContinued, AfterAStopFromOutsideTheTerminalIsTakenBack)
{
    PtySession session(startedFromShell());
    const Snapshot before = startEditing(session);

    // SIGSTOP cannot be caught, so the editor has no chance to give the terminal back and
    // expectTerminalAsFound is not called. The bytes sent below leave the alternate screen, so the
    // wait after SIGCONT cannot pass on the state from before the stop.
    session.signal(SIGSTOP);
    ASSERT_TRUE(session.process().waitForStop(timeout)) << "not stopped";
    // Meanwhile the shell sets its own modes, and another program uses the
    // alternate screen, leaves it blank and sets the cursor keys back.
    session.useTerminalMeanwhile("\033[?1049h\033[2J\033[?1049l\033[?1l\033[?25h",
                                 session.process().modesAtStart());

    expectTakenBackOnContinuing(session, before);
}

}  // namespace
