#pragma once

#include <array>
#include <string>

#include "platform/TerminfoEntry.h"

// What this program tells a terminal, in that terminal's own words: the
// codes taken from its description. A code the terminal lacks is empty.
struct TerminalCodes {
    std::string enter;  // the alternate screen, the keys' application mode, the cursor hidden
    // Normal attributes and colours, the cursor shown, the keys' normal
    // mode, the main screen back.
    std::string leave;
    std::string clear;

    std::string normal;  // every attribute off, and the colours back to the terminal's own
    std::string bold;
    std::string blink;
    std::string reverse;
    int colours = 0;  // of the terminal's colours used: 16, 8 or 0 (none)
    std::array<std::string, 16> foreground;  // of each colour used
    std::string blackBackground;

    std::string left;   // one column left
    std::string right;  // one column right
    bool autoMargins = false;  // writing the last column moves the cursor on
    bool eatsNewline = false;  // ... only once another character comes
    int lines = 24;  // the size the description gives, where the terminal tells none
    int columns = 80;

    // Rows and columns count from 0 here, as terminals count them.
    std::string cursorTo(int row, int column) const;
    // Empty where the terminal has no such code.
    std::string toColumn(int column) const;
    std::string leftBy(int count) const;
    std::string rightBy(int count) const;

    bool canPlaceCursor() const { return !cursorAddress_.empty(); }

    static TerminalCodes from(const TerminfoEntry& entry);

private:
    // Codes with parameters, as the description writes them.
    std::string cursorAddress_;
    std::string columnAddress_;
    std::string leftBy_;
    std::string rightBy_;
};
