/*
 * Translates a KeyEvent into libvterm's keyboard calls. pressKey sends characters by code point
 * and other keys by key constant, both with the same modifiers; libvterm then picks the bytes and
 * hands them to the terminal's output callback.
 */
#include "e2e/VtermKeys.h"

#include <stdexcept>

namespace {

VTermModifier modifiersOf(const KeyEvent& key)
{
    // An int, because combining enumerators with |= gives an int, which is cast back at the end.
    int result = VTERM_MOD_NONE;
    if (key.modifiers & Modifier::Shift)
        result |= VTERM_MOD_SHIFT;
    if (key.modifiers & Modifier::Ctrl)
        result |= VTERM_MOD_CTRL;
    if (key.modifiers & Modifier::Alt)
        result |= VTERM_MOD_ALT;
    return static_cast<VTermModifier>(result);
}

VTermKey vtermKeyOf(KeyCode code)
{
    switch (code) {
    case KeyCode::Enter: return VTERM_KEY_ENTER;
    case KeyCode::Escape: return VTERM_KEY_ESCAPE;
    case KeyCode::Tab: return VTERM_KEY_TAB;
    case KeyCode::Backspace: return VTERM_KEY_BACKSPACE;
    case KeyCode::Up: return VTERM_KEY_UP;
    case KeyCode::Down: return VTERM_KEY_DOWN;
    case KeyCode::Left: return VTERM_KEY_LEFT;
    case KeyCode::Right: return VTERM_KEY_RIGHT;
    case KeyCode::Insert: return VTERM_KEY_INS;
    case KeyCode::Delete: return VTERM_KEY_DEL;
    case KeyCode::Home: return VTERM_KEY_HOME;
    case KeyCode::End: return VTERM_KEY_END;
    case KeyCode::PageUp: return VTERM_KEY_PAGEUP;
    case KeyCode::PageDown: return VTERM_KEY_PAGEDOWN;
    default: break;
    }
    // Relies on the function keys having consecutive codes: F5 lies 4 after F1 and gives 5.
    if (Key::isFunctionKey(code))
        return static_cast<VTermKey>(VTERM_KEY_FUNCTION(static_cast<int>(code) - static_cast<int>(KeyCode::F1) + 1));
    // Thrown before libvterm is called, so an unknown key leaves no bytes behind.
    throw std::invalid_argument("no xterm key for key code " + std::to_string(static_cast<int>(code)));
}

}  // namespace

void pressKey(VTerm* terminal, const KeyEvent& key)
{
    // Without the cast to unsigned char, a character from 0x80 up could be negative and turn into
    // a huge code point.
    if (key.code == KeyCode::Character)
        vterm_keyboard_unichar(terminal, static_cast<unsigned char>(key.character), modifiersOf(key));
    else
        vterm_keyboard_key(terminal, vtermKeyOf(key.code), modifiersOf(key));
}
