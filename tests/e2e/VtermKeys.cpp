/*
 * Translates a scripted key into a libvterm keyboard call, and libvterm then emits the bytes
 * through the terminal's output callback. A letter with modifiers is read from the token, a plain
 * character from the key event, and the remaining keys go by scan code and modifier byte.
 */
#include "e2e/VtermKeys.h"

#include <stdexcept>

namespace {

int fromModifierByte(unsigned char modifiers)
{
    int result = VTERM_MOD_NONE;
    if (modifiers & Modifier::Shift)
        result |= VTERM_MOD_SHIFT;
    if (modifiers & Modifier::Ctrl)
        result |= VTERM_MOD_CTRL;
    if (modifiers & Modifier::Alt)
        result |= VTERM_MOD_ALT;
    return result;
}

// Throws for a scan code without a counterpart, so a script with such a key fails instead of
// sending nothing.
VTermKey fromScanCode(unsigned char scanCode)
{
    switch (scanCode) {
    case ScanCode::Enter: return VTERM_KEY_ENTER;
    case ScanCode::Escape: return VTERM_KEY_ESCAPE;
    case ScanCode::Tab: return VTERM_KEY_TAB;
    case ScanCode::Backspace: return VTERM_KEY_BACKSPACE;
    case ScanCode::Up: return VTERM_KEY_UP;
    case ScanCode::Down: return VTERM_KEY_DOWN;
    case ScanCode::Left: return VTERM_KEY_LEFT;
    case ScanCode::Right: return VTERM_KEY_RIGHT;
    case ScanCode::Insert: return VTERM_KEY_INS;
    case ScanCode::Delete: return VTERM_KEY_DEL;
    case ScanCode::Home: return VTERM_KEY_HOME;
    case ScanCode::End: return VTERM_KEY_END;
    case ScanCode::PageUp: return VTERM_KEY_PAGEUP;
    case ScanCode::PageDown: return VTERM_KEY_PAGEDOWN;
    case ScanCode::F11: return static_cast<VTermKey>(VTERM_KEY_FUNCTION(11));
    case ScanCode::F12: return static_cast<VTermKey>(VTERM_KEY_FUNCTION(12));
    default: break;
    }
    // F1 to F10 are taken as one consecutive run, so F5 gives 4 + 1 = 5; F11 and F12 lie outside
    // it and have their own cases.
    if (scanCode >= ScanCode::F1 && scanCode <= ScanCode::F10)
        return static_cast<VTermKey>(VTERM_KEY_FUNCTION(scanCode - ScanCode::F1 + 1));
    throw std::invalid_argument("no xterm key for scan code " + std::to_string(scanCode));
}

// "<C-h>" and "<A-x>": a letter typed with modifiers. The key event keeps
// only what the editor sees, so the letter and modifiers come from the token.
bool isModifiedCharacter(const std::string& token)
{
    // The dash must stand third from the end, leaving room for just one character: "<C-h>" passes,
    // while "<S-Up>" has "U" there and goes by scan code.
    return token.size() >= 5 && token.front() == '<' && token[token.size() - 3] == '-';
}

int tokenModifiers(const std::string& token)
{
    int result = VTERM_MOD_NONE;
    // Steps over letter and dash pairs: "<C-A-x>" gives Ctrl at 1 and Alt at 3, then stops at 5,
    // where "x" is followed by ">".
    for (std::size_t i = 1; i + 1 < token.size() && token[i + 1] == '-'; i += 2) {
        switch (token[i]) {
        case 'S': result |= VTERM_MOD_SHIFT; break;
        case 'C': result |= VTERM_MOD_CTRL; break;
        case 'A': result |= VTERM_MOD_ALT; break;
        default: break;
        }
    }
    return result;
}

}  // namespace

void pressKey(VTerm* terminal, const KeyNotation::ScriptKey& key)
{
    const KeyEvent& event = key.key;
    if (isModifiedCharacter(key.token)) {
        const auto letter = static_cast<unsigned char>(key.token[key.token.size() - 2]);
        vterm_keyboard_unichar(terminal, letter, static_cast<VTermModifier>(tokenModifiers(key.token)));
    } else if (event.character != 0 && event.scanCode == 0) {
        vterm_keyboard_unichar(terminal, event.character, VTERM_MOD_NONE);
    } else {
        vterm_keyboard_key(terminal, fromScanCode(event.scanCode),
                           static_cast<VTermModifier>(fromModifierByte(event.modifiers)));
    }
}
