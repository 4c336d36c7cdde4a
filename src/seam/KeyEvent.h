#pragma once

#include <cstdint>

// The keys that have a name. Every other key is a character.
enum class KeyCode : std::uint8_t {
    Character,  // the key of `KeyEvent::character`
    Unknown,    // what the terminal sent names no key the editor knows: it matches nothing
    Escape,
    Enter,
    Tab,
    Backspace,
    Insert,
    Delete,
    Home,
    End,
    PageUp,
    PageDown,
    Up,
    Down,
    Left,
    Right,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

// The modifiers held with a key, as bits.
namespace Modifier {
constexpr std::uint8_t Shift = 1;
constexpr std::uint8_t Ctrl = 2;
constexpr std::uint8_t Alt = 4;
}  // namespace Modifier

// One key press as a value: a named key or a printable ASCII character,
// with the modifiers held. A control character is its letter with Ctrl
// ("\x01" is Ctrl+a); Enter, Tab, Backspace and Escape are named keys.
struct KeyEvent {
    KeyCode code = KeyCode::Unknown;
    char character = 0;  // ' '..'~' for KeyCode::Character, else 0
    std::uint8_t modifiers = 0;

    constexpr bool operator==(const KeyEvent&) const = default;

    // The character a press types: a character key with no modifier held;
    // 0 for every other key.
    constexpr char typed() const { return code == KeyCode::Character && modifiers == 0 ? character : 0; }
};

namespace Key {

constexpr KeyEvent of(char character, std::uint8_t modifiers = 0)
{
    return {KeyCode::Character, character, modifiers};
}

constexpr KeyEvent named(KeyCode code, std::uint8_t modifiers = 0)
{
    return {code, 0, modifiers};
}

// F1..F12.
constexpr KeyEvent function(int number)
{
    return named(static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + number - 1));
}

constexpr bool isFunctionKey(KeyCode code)
{
    return code >= KeyCode::F1 && code <= KeyCode::F12;
}

constexpr KeyEvent Escape = named(KeyCode::Escape);
constexpr KeyEvent Enter = named(KeyCode::Enter);
constexpr KeyEvent Tab = named(KeyCode::Tab);
constexpr KeyEvent Backspace = named(KeyCode::Backspace);
constexpr KeyEvent Insert = named(KeyCode::Insert);
constexpr KeyEvent Delete = named(KeyCode::Delete);
constexpr KeyEvent Home = named(KeyCode::Home);
constexpr KeyEvent End = named(KeyCode::End);
constexpr KeyEvent PageUp = named(KeyCode::PageUp);
constexpr KeyEvent PageDown = named(KeyCode::PageDown);
constexpr KeyEvent Up = named(KeyCode::Up);
constexpr KeyEvent Down = named(KeyCode::Down);
constexpr KeyEvent Left = named(KeyCode::Left);
constexpr KeyEvent Right = named(KeyCode::Right);
constexpr KeyEvent Unknown = named(KeyCode::Unknown);

}  // namespace Key
