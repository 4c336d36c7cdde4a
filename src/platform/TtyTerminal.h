#pragma once

#include <signal.h>
#include <termios.h>

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/EndSignals.h"
#include "platform/KeyDecoder.h"
#include "platform/ScreenWriter.h"
#include "platform/TerminalCodes.h"
#include "seam/Terminal.h"
#include "screen/TextScreen.h"

// Thrown out of TtyTerminal::next when one of the ending signals arrived
// (EndSignals.h), or when the terminal went away (then as SIGHUP). It is no std::exception,
// so that no handler of ordinary failures swallows it.
struct TerminalSignal {
    int number;
};

// A terminal this program cannot show its screen on: its type is unknown, or
// it cannot place the cursor. Thrown before the terminal is touched; the
// message names the type.
struct TerminalRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The codes of the terminal named by TERM, from its description; throws
// TerminalRefused where there is none or it cannot place the cursor.
TerminalCodes codesOfThisTerminal();

// The real terminal, on standard input and output: the 80 x 25 model at the
// top-left of the alternate screen, drawn in the terminal's own codes (its
// terminfo description), keys read as raw bytes. SIGTSTP gives the terminal
// back and stops the process; once continued, after that or any other stop,
// it takes the terminal again and repaints it whole. A crash or another fatal
// signal still gives it back (LastResort).
class TtyTerminal final : public Terminal {
public:
    // Takes over the terminal; throws TerminalRefused, the terminal untouched,
    // where it cannot show the screen.
    TtyTerminal();
    ~TtyTerminal() override;
    TtyTerminal(const TtyTerminal&) = delete;
    TtyTerminal& operator=(const TtyTerminal&) = delete;

    void present(const TextScreen& screen) override;
    // While the terminal is smaller than 80 x 25 it waits, whatever the
    // deadline, and leaves the keys unread until it is big enough again.
    std::optional<KeyEvent> next(TimePoint deadline) override;
    TimePoint now() const override;

    // Gives the terminal back as it was: main screen, cursor shown, the
    // original modes and signal handling. Safe to call more than once.
    void restore();

private:
    void catchSignals();
    void releaseSignals();
    void take();
    void giveBack();
    void stopUntilContinued();
    void takeBack();
    void followResize();
    void showAll();
    void output(std::string_view bytes);
    bool waitForInput(TimePoint until);
    void waitForSignal();
    void readInput();

    TerminalCodes codes_;
    ScreenWriter writer_;
    KeyDecoder decoder_;
    TimePoint lastByte_{};      // when the last input byte came
    TimePoint quietAt_{};       // when a wait last found no input, since none came
    bool active_ = false;       // the terminal is ours
    bool fits_ = false;         // the terminal is at least 80 x 25
    int rows_ = 0;              // its size
    int columns_ = 0;
    termios originalModes_{};   // the line modes as we found them
    sigset_t originalMask_{};   // the signal mask before we took over
    sigset_t waitMask_{};       // the mask while blocked in a wait
    std::array<struct sigaction, endSignals.size() + 3> originalActions_{};  // endSignals and three of the terminal
};
