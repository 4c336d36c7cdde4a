#include "platform/CursesTerminal.h"

#define NCURSES_WIDECHAR 1  // the wide-character drawing calls
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/LastResort.h"
#include "screen/Cp437.h"

namespace {

// Set by the signal handlers, read by the blocking wait.
volatile std::sig_atomic_t endSignal = 0;  // SIGTERM, SIGHUP or SIGINT
volatile std::sig_atomic_t resized = 0;    // SIGWINCH
volatile std::sig_atomic_t stopAsked = 0;  // SIGTSTP
volatile std::sig_atomic_t continued = 0;  // SIGCONT

void onEnd(int number)
{
    endSignal = number;
}

void onResize(int)
{
    resized = 1;
}

void onStopAsked(int)
{
    stopAsked = 1;
}

void onContinued(int)
{
    continued = 1;
}

// The order matches CursesTerminal::originalActions_.
constexpr std::array<int, 6> caughtSignals = {SIGTERM, SIGHUP, SIGINT, SIGWINCH, SIGTSTP, SIGCONT};

using Handler = void (*)(int);

Handler handlerOf(int number)
{
    switch (number) {
    case SIGWINCH: return onResize;
    case SIGTSTP: return onStopAsked;
    case SIGCONT: return onContinued;
    default: return onEnd;
    }
}

// How long a lone Escape byte waits for the rest of a sequence: long enough
// for a sequence split on its way over a network link.
constexpr auto EscapeDelay = std::chrono::milliseconds(100);

bool localeIsUtf8()
{
    std::setlocale(LC_ALL, "");
    const char* codeset = nl_langinfo(CODESET);
    return std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0;
}

// The curses colour pair of a terminal colour; pair 0 stays the default.
short pairOf(int terminalColour)
{
    return static_cast<short>(terminalColour + 1);
}

wchar_t glyphOf(unsigned char byte, bool unicode)
{
    if (unicode && byte != 0) {
        const auto glyph = static_cast<wchar_t>(Cp437::toUnicode(byte));
        if (wcwidth(glyph) == 1)
            return glyph;
    }
    return static_cast<wchar_t>(Cp437::asciiStandIn(byte));
}

cchar_t cellOf(const TextScreen::Cell& cell, bool unicode, int colours)
{
    const TerminalColour colour = terminalColourOf(cell.colour, std::max(colours, 8));
    attr_t attributes = A_NORMAL;
    if (colour.bold)
        attributes |= A_BOLD;
    if (colour.blink)
        attributes |= A_BLINK;
    if (cell.reverse)
        attributes |= A_REVERSE;
    const wchar_t text[2] = {glyphOf(cell.byte, unicode), L'\0'};
    cchar_t result{};
    setcchar(&result, text, attributes, colours == 0 ? 0 : pairOf(colour.colour), nullptr);
    return result;
}

bool sizeFits()
{
    return LINES >= TextScreen::Rows && COLS >= TextScreen::Columns;
}

// A terminfo string without its padding ("$<5>"), which only tputs
// understands; the terminals that need the delays are long gone.
std::string withoutPadding(std::string_view text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t end = text.find('>', i);
        if (text.substr(i, 2) == "$<" && end != std::string_view::npos)
            i = end;
        else
            result += text[i];
    }
    return result;
}

// What the last resort writes, in this terminal's own sequences: normal
// attributes and colours, cursor keys in normal mode, the cursor shown, the
// main screen back.
std::string resetSequence()
{
    std::string bytes;
    for (const char* name : {"sgr0", "op", "rmkx", "cnorm", "rmcup"}) {
        const char* text = tigetstr(name);
        if (text != nullptr && text != reinterpret_cast<char*>(-1))
            bytes += withoutPadding(text);
    }
    return bytes;
}

timespec timespecOf(Clock::duration duration)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(duration - seconds);
    return timespec{static_cast<time_t>(seconds.count()), static_cast<long>(nanoseconds.count())};
}

}  // namespace

TerminalColour terminalColourOf(int pcColour, int terminalColours)
{
    // PC order: black, blue, green, cyan, red, magenta, brown, white.
    constexpr std::array<int, 8> terminalOrder = {0, 4, 2, 6, 1, 5, 3, 7};
    const int base = terminalOrder[static_cast<std::size_t>(pcColour & 7)];
    const bool bright = (pcColour & 8) != 0;
    const bool blink = (pcColour & 16) != 0;
    if (terminalColours >= 16)
        return {base + (bright ? 8 : 0), false, blink};
    return {base, bright, blink};
}

CursesTerminal::CursesTerminal()
{
    catchSignals();
    try {
        startCurses();
    } catch (...) {
        releaseSignals();
        throw;
    }
}

CursesTerminal::~CursesTerminal()
{
    restore();
}

void CursesTerminal::present(const TextScreen& screen)
{
    shown_ = screen;
    if (!fits_)
        return;
    drawModel();
    doupdate();
}

std::optional<KeyEvent> CursesTerminal::next(TimePoint deadline)
{
    for (;;) {
        if (endSignal != 0)
            throw TerminalSignal{endSignal};
        if (stopAsked != 0)
            stopUntilContinued();
        if (continued != 0)
            takeBack();
        if (resized != 0)
            followResize();
        if (const auto key = decoder_.take())
            return key;
        if (!fits_) {
            waitForSignal();
            continue;
        }
        const bool partial = decoder_.hasPartial();
        const TimePoint escapeDue = lastByte_ + EscapeDelay;
        if (waitForInput(partial ? std::min(deadline, escapeDue) : deadline)) {
            readInput();
            continue;
        }
        const TimePoint time = now();
        if (partial && time >= escapeDue)
            decoder_.flush();
        else if (time >= deadline)
            return std::nullopt;
    }
}

TimePoint CursesTerminal::now() const
{
    return Clock::now();
}

void CursesTerminal::restore()
{
    if (!active_)
        return;
    active_ = false;
    keypad(stdscr, FALSE);
    endwin();
    LastResort::setHeld(false);
    releaseSignals();
}

// SIGTSTP: the terminal is given back and the whole process group stopped,
// as the terminal's own suspend key would (raw mode makes that key an
// ordinary byte). SIGSTOP, unlike SIGTSTP, also stops a process group
// without a job-control shell; whoever asked for the stop can continue it.
void CursesTerminal::stopUntilContinued()
{
    stopAsked = 0;
    endwin();
    LastResort::setHeld(false);
    kill(0, SIGSTOP);  // returns once continued
    // The SIGCONT that continued us waits, blocked: the terminal is taken
    // back here, so it must not repaint a second time.
    sigset_t continueSignal;
    sigemptyset(&continueSignal);
    sigaddset(&continueSignal, SIGCONT);
    const timespec noWait{};
    sigtimedwait(&continueSignal, nullptr, &noWait);
    takeBack();
}

// After a stop, by SIGTSTP or from outside: whoever had the terminal
// meanwhile may have changed its modes, its screen and its size. After
// endwin, curses takes the terminal again (modes, alternate screen) at the
// next update; the cursor keys' mode it leaves to keypad.
void CursesTerminal::takeBack()
{
    continued = 0;
    if (!isendwin())
        endwin();
    LastResort::setHeld(true);
    keypad(stdscr, TRUE);
    followResize();
}

// The signals are blocked except while the terminal waits for input, so a
// handler can only run inside the wait, which then sees its flag at once.
void CursesTerminal::catchSignals()
{
    endSignal = 0;
    resized = 0;
    stopAsked = 0;
    continued = 0;
    sigset_t ours;
    sigemptyset(&ours);
    for (const int number : caughtSignals)
        sigaddset(&ours, number);
    sigprocmask(SIG_BLOCK, &ours, &originalMask_);
    waitMask_ = originalMask_;
    for (const int number : caughtSignals)
        sigdelset(&waitMask_, number);

    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < caughtSignals.size(); ++i) {
        action.sa_handler = handlerOf(caughtSignals[i]);
        sigaction(caughtSignals[i], &action, &originalActions_[i]);
    }
    LastResort::install();
}

void CursesTerminal::releaseSignals()
{
    LastResort::uninstall();
    for (std::size_t i = 0; i < caughtSignals.size(); ++i)
        sigaction(caughtSignals[i], &originalActions_[i], nullptr);
    sigprocmask(SIG_SETMASK, &originalMask_, nullptr);
}

// Our handlers are in place before curses starts, so curses leaves resizing
// and stopping to us. Keys are read from standard input by this class, never by
// curses, and curses must not stop drawing to peek at pending input.
void CursesTerminal::startCurses()
{
    unicode_ = localeIsUtf8();
    termios modes{};
    tcgetattr(STDIN_FILENO, &modes);
    if (newterm(nullptr, stdout, stdin) == nullptr)
        throw std::runtime_error("curses does not know this terminal type");
    active_ = true;
    LastResort::prepare(resetSequence(), modes);
    LastResort::setHeld(true);
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    typeahead(-1);
    curs_set(0);
    leaveok(stdscr, TRUE);
    setUpColours();
    fits_ = sizeFits();
    if (!fits_) {
        drawSizeMessage();
        doupdate();
    }
}

// Pairs 1..16 (or 1..8) are the terminal colours on black. Pair 0, the one
// curses returns to after every update, is left at the terminal's own
// colours: returning to it then costs the fewest bytes.
void CursesTerminal::setUpColours()
{
    if (!has_colors() || start_color() == ERR)
        return;
    use_default_colors();
    colours_ = COLORS >= 16 && COLOR_PAIRS > 16 ? 16 : 8;
    for (int colour = 0; colour < colours_; ++colour)
        init_pair(pairOf(colour), static_cast<short>(colour), COLOR_BLACK);
    bkgdset(static_cast<chtype>(COLOR_PAIR(pairOf(7))) | ' ');
}

void CursesTerminal::followResize()
{
    resized = 0;
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resizeterm(size.ws_row, size.ws_col);
    fits_ = sizeFits();
    showAll();
}

// Redraws the whole terminal, not only what changed in the model.
void CursesTerminal::showAll()
{
    clearok(curscr, TRUE);
    werase(stdscr);
    drawnValid_ = false;
    if (fits_)
        drawModel();
    else
        drawSizeMessage();
    doupdate();
}

// Hands curses only the cells that changed since the last draw: converting
// all 2000 cells for every blink would be most of an idle editor's work.
void CursesTerminal::drawModel()
{
    for (int r = 1; r <= TextScreen::Rows; ++r) {
        for (int c = 1; c <= TextScreen::Columns; ++c) {
            const TextScreen::Cell& cell = shown_.at(r, c);
            if (drawnValid_ && drawn_.at(r, c) == cell)
                continue;
            const cchar_t glyph = cellOf(cell, unicode_, colours_);
            mvwadd_wch(stdscr, r - 1, c - 1, &glyph);
        }
    }
    drawn_ = shown_;
    drawnValid_ = true;
    wnoutrefresh(stdscr);
}

// One line, whatever the width: a shorter wording where the whole sentence
// would wrap, cut at the right edge where even that is too long.
void CursesTerminal::drawSizeMessage()
{
    const std::string needed = std::to_string(TextScreen::Columns) + " x " + std::to_string(TextScreen::Rows);
    const std::string has = std::to_string(COLS) + " x " + std::to_string(LINES);
    std::string message = "Fretly needs a terminal of " + needed + "; this one is " + has + ".";
    if (static_cast<int>(message.size()) > COLS)
        message = "Need " + needed + ", have " + has;
    message.resize(std::min<std::size_t>(message.size(), static_cast<std::size_t>(std::max(COLS, 0))));
    mvwaddstr(stdscr, 0, 0, message.c_str());
    wnoutrefresh(stdscr);
}

// Blocks until standard input has bytes, a signal comes or the time is up.
bool CursesTerminal::waitForInput(TimePoint until)
{
    const TimePoint time = now();
    timespec timeout = timespecOf(until > time ? until - time : Clock::duration::zero());
    fd_set input;
    FD_ZERO(&input);
    FD_SET(STDIN_FILENO, &input);
    const int ready = pselect(STDIN_FILENO + 1, &input, nullptr, nullptr, &timeout, &waitMask_);
    if (ready < 0 && errno != EINTR)
        throw TerminalSignal{SIGHUP};  // standard input is unusable
    return ready > 0;
}

// Blocks until a signal comes, leaving the keys unread; a terminal that goes
// away meanwhile still ends the wait (as a hang-up), even where no SIGHUP
// comes because another process is the terminal's session leader.
void CursesTerminal::waitForSignal()
{
    pollfd input{STDIN_FILENO, 0, 0};  // only a hang-up or an error is reported
    const int ready = ppoll(&input, 1, nullptr, &waitMask_);
    if (ready > 0 || (ready < 0 && errno != EINTR))
        throw TerminalSignal{SIGHUP};
}

// End of input or a read error means the terminal is gone: a hang-up.
void CursesTerminal::readInput()
{
    char bytes[256];
    const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
    if (count > 0) {
        decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(count)));
        lastByte_ = now();
        return;
    }
    if (count < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    throw TerminalSignal{SIGHUP};
}
