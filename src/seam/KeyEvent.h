#pragma once

#include <string>

// One key press as a PC keyboard reports it: an ordinary character, or an
// extended key given by its scan code, together with the shift-state byte.
struct KeyEvent {
    unsigned char character = 0;  // the typed character; 0 for an extended key
    unsigned char scanCode = 0;   // PC scan code; 0 for a plain character
    unsigned char modifiers = 0;  // Modifier flags held at the press

    // What the keyboard buffer receives for this press: the character, or NUL
    // followed by the scan code for an extended key.
    std::string keyText() const
    {
        if (character != 0)
            return std::string(1, static_cast<char>(character));
        return std::string{'\0', static_cast<char>(scanCode)};
    }

    bool operator==(const KeyEvent&) const = default;
};

// Bits of the shift-state byte.
namespace Modifier {
constexpr unsigned char Shift = 1 | 2;  // either Shift key counts as both
constexpr unsigned char Ctrl = 4;
constexpr unsigned char Alt = 8;
constexpr unsigned char CursorBlock = 128;  // the separate grey cursor keys
}  // namespace Modifier

// PC scan codes of the keys the editor and its tests name.
namespace ScanCode {
constexpr unsigned char Escape = 1;
constexpr unsigned char Backspace = 14;
constexpr unsigned char Tab = 15;
constexpr unsigned char Enter = 28;
constexpr unsigned char F1 = 59;
constexpr unsigned char F2 = 60;
constexpr unsigned char F3 = 61;
constexpr unsigned char F4 = 62;
constexpr unsigned char F5 = 63;
constexpr unsigned char F6 = 64;
constexpr unsigned char F7 = 65;
constexpr unsigned char F8 = 66;
constexpr unsigned char F9 = 67;
constexpr unsigned char F10 = 68;
constexpr unsigned char F11 = 87;
constexpr unsigned char F12 = 88;
constexpr unsigned char Home = 71;
constexpr unsigned char Up = 72;
constexpr unsigned char PageUp = 73;
constexpr unsigned char Left = 75;
constexpr unsigned char Right = 77;
constexpr unsigned char End = 79;
constexpr unsigned char Down = 80;
constexpr unsigned char PageDown = 81;
constexpr unsigned char Insert = 82;
constexpr unsigned char Delete = 83;
}  // namespace ScanCode
