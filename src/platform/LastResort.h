#pragma once

#include <termios.h>

#include <string_view>

// Gives the terminal back on the ways out that leave no room for unwinding:
// a crash, abort(), std::terminate and the other standard signals that end a
// process by default (all but SIGKILL and the ending signals TtyTerminal
// catches). A signal ignored by whoever started us stays ignored.
// The handlers only write bytes prepared in advance and set the saved modes
// back, both async-signal-safe, then the process dies of the same signal.
// std::terminate restores too, then goes on to the handler that was in place
// (which says what was thrown, on the main screen now, and aborts).
namespace LastResort {

// Puts the handlers in place; the terminal does not count as held yet.
void install();
// Takes the handlers away again.
void uninstall();

// What a restore writes to standard output and the line modes it sets on
// standard input. resetBytes longer than the room kept for it is cut.
void prepare(std::string_view resetBytes, const termios& modes);

// Whether the terminal is in the program's hands, so that a restore is due.
// A restore counts it as given back: a second one does nothing.
void setHeld(bool held);

}  // namespace LastResort
