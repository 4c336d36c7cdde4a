#pragma once

#include <signal.h>

#include <array>

#include "platform/EndSignals.h"
#include "platform/KeyDecoder.h"
#include "seam/Terminal.h"
#include "screen/TextScreen.h"

// How one of the 16 PC text colours (16..31: the same, blinking) shows on a
// terminal. Terminal colours count black, red, green, yellow, blue, magenta,
// cyan, white, then the same eight bright.
struct TerminalColour {
    int colour = 7;      // 0..15 on a terminal with 16 colours, else 0..7
    bool bold = false;   // a bright colour where only eight exist
    bool blink = false;
};

// `terminalColours` is how many colours the terminal has.
TerminalColour terminalColourOf(int pcColour, int terminalColours);

// Thrown out of CursesTerminal::next when one of the ending signals arrived
// (EndSignals.h), or when the terminal went away (then as SIGHUP). It is no std::exception,
// so that no handler of ordinary failures swallows it.
struct TerminalSignal {
    int number;
};

// The real terminal, through ncursesw: the 80 x 25 model at the top-left of
// the alternate screen, keys read from standard input as raw bytes. SIGTSTP
// gives the terminal back and stops the process; once continued, after that
// or any other stop, it takes the terminal again and repaints it whole. A
// crash or another fatal signal still gives it back (LastResort).
class CursesTerminal final : public Terminal {
public:
    // Takes over the terminal; throws std::runtime_error if curses cannot.
    CursesTerminal();
    ~CursesTerminal() override;
    CursesTerminal(const CursesTerminal&) = delete;
    CursesTerminal& operator=(const CursesTerminal&) = delete;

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
    void startCurses();
    void setUpColours();
    void stopUntilContinued();
    void takeBack();
    void followResize();
    void showAll();
    void drawModel();
    void drawSizeMessage();
    bool waitForInput(TimePoint until);
    void waitForSignal();
    void readInput();

    TextScreen shown_;          // the model last presented
    TextScreen drawn_;          // the model as last handed to curses
    bool drawnValid_ = false;   // drawn_ is what curses holds
    KeyDecoder decoder_;
    TimePoint lastByte_{};      // when the last input byte came
    bool active_ = false;       // curses owns the terminal
    bool unicode_ = false;      // the locale is UTF-8
    bool fits_ = false;         // the terminal is at least 80 x 25
    int colours_ = 0;           // colours in use: 16, 8 or 0 (none)
    sigset_t originalMask_{};   // the signal mask before we took over
    sigset_t waitMask_{};       // the mask while blocked in a wait
    std::array<struct sigaction, endSignals.size() + 3> originalActions_{};  // endSignals and three of the terminal
};
