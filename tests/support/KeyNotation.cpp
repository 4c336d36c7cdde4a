/*
 * Turns a script into a list of key presses in one pass from left to right. Plain characters
 * become keys directly. Text in angle brackets is either a timing mark, which yields no key and
 * only changes the timing stamped on later keys, or a key name, looked up once its modifier
 * prefixes are stripped. An unknown name ends the parse with an exception that quotes the token.
 */
#include "support/KeyNotation.h"

#include <charconv>
#include <map>
#include <stdexcept>

namespace KeyNotation {
namespace {

struct Named {
    KeyEvent key;
    bool cursorBlock;  // grey cursor keys carry the cursor-block flag
};

const std::map<std::string_view, Named>& namedKeys()
{
    // The map holds views of string literals, which live as long as the program; a name built at
    // run time would be left dangling here.
    static const std::map<std::string_view, Named> keys = {
        {"Enter", {{13, ScanCode::Enter, 0}, false}},
        {"Esc", {{27, ScanCode::Escape, 0}, false}},
        {"Tab", {{9, ScanCode::Tab, 0}, false}},
        {"Backspace", {{8, ScanCode::Backspace, 0}, false}},
        {"lt", {{'<', 0, 0}, false}},
        {"F1", {{0, ScanCode::F1, 0}, false}},
        {"F2", {{0, ScanCode::F2, 0}, false}},
        {"F3", {{0, ScanCode::F3, 0}, false}},
        {"F4", {{0, ScanCode::F4, 0}, false}},
        {"F5", {{0, ScanCode::F5, 0}, false}},
        {"F6", {{0, ScanCode::F6, 0}, false}},
        {"F7", {{0, ScanCode::F7, 0}, false}},
        {"F8", {{0, ScanCode::F8, 0}, false}},
        {"F9", {{0, ScanCode::F9, 0}, false}},
        {"F10", {{0, ScanCode::F10, 0}, false}},
        {"F11", {{0, ScanCode::F11, 0}, false}},
        {"F12", {{0, ScanCode::F12, 0}, false}},
        {"Up", {{0, ScanCode::Up, 0}, true}},
        {"Down", {{0, ScanCode::Down, 0}, true}},
        {"Left", {{0, ScanCode::Left, 0}, true}},
        {"Right", {{0, ScanCode::Right, 0}, true}},
        {"PageUp", {{0, ScanCode::PageUp, 0}, true}},
        {"PageDown", {{0, ScanCode::PageDown, 0}, true}},
        {"Home", {{0, ScanCode::Home, 0}, true}},
        {"End", {{0, ScanCode::End, 0}, true}},
        {"Insert", {{0, ScanCode::Insert, 0}, true}},
        {"Delete", {{0, ScanCode::Delete, 0}, true}},
    };
    return keys;
}

[[noreturn]] void unknown(std::string_view token)
{
    throw std::invalid_argument("unknown key in script: " + std::string(token));
}

// The key of the text between "<" and ">".
KeyEvent namedKey(std::string_view name, std::string_view token)
{
    unsigned char modifiers = 0;
    // Prefixes add up, so "S-C-Up" sets both Shift and Ctrl. The size test keeps at least one
    // character for the key itself: "C--" is Ctrl with "-", while a bare "C-" skips the loop and
    // fails in the lookup.
    while (name.size() > 2 && name[1] == '-') {
        switch (name[0]) {
        case 'S': modifiers |= Modifier::Shift; break;
        case 'C': modifiers |= Modifier::Ctrl; break;
        case 'A': modifiers |= Modifier::Alt; break;
        default: unknown(token);
        }
        name.remove_prefix(2);
    }
    if (name.size() == 1) {
        const auto c = static_cast<unsigned char>(name[0]);
        // The low five bits of a letter are its control code in either case: "h" is 104, and 104 &
        // 31 is 8. Only Ctrl alone or Alt alone is taken with a single character; "S-x" or "C-A-x"
        // is refused.
        if (modifiers == Modifier::Ctrl)
            return KeyEvent{static_cast<unsigned char>(c & 31), 0, 0};
        // The event is the same for every Alt character; which one was meant survives only in the
        // token that parse() stores.
        if (modifiers == Modifier::Alt)
            return KeyEvent{0, 0, Modifier::Alt};
        unknown(token);
    }
    const auto found = namedKeys().find(name);
    if (found == namedKeys().end())
        unknown(token);
    KeyEvent key = found->second.key;
    // A modifier replaces the cursor-block flag and does not join it: "<Up>" carries CursorBlock,
    // "<S-Up>" Shift alone, and "<Enter>" nothing.
    key.modifiers = found->second.cursorBlock && modifiers == 0 ? Modifier::CursorBlock : modifiers;
    if (modifiers != 0)
        key.character = 0;  // a modified Enter, Tab or Backspace is an extended key
    return key;
}

}  // namespace

std::vector<ScriptKey> parse(std::string_view script)
{
    std::vector<ScriptKey> keys;
    // These three hold the timing in force and are copied into each key until another mark changes
    // them. The group starts at -1 so that the first "<wait>" opens group 0.
    ScriptKey::When when = ScriptKey::When::AtOnce;
    int atMs = 0;
    int waitGroup = -1;
    for (std::size_t i = 0; i < script.size();) {
        if (script[i] != '<') {
            const auto c = static_cast<unsigned char>(script[i]);
            keys.push_back({std::string(1, script[i]), KeyEvent{c, 0, 0}, when, atMs, waitGroup});
            ++i;
            continue;
        }
        const std::size_t close = script.find('>', i);
        if (close == std::string_view::npos)
            unknown(script.substr(i));
        const std::string_view token = script.substr(i, close - i + 1);
        const std::string_view name = token.substr(1, token.size() - 2);
        i = close + 1;
        if (name == "wait") {
            when = ScriptKey::When::NextWait;
            ++waitGroup;
        } else if (!name.empty() && name[0] == '@') {
            const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), atMs);
            // The number must reach the end of the name, so "<@>" and "<@25x>" are both refused.
            if (error != std::errc{} || end != name.data() + name.size())
                unknown(token);
            when = ScriptKey::When::AtTime;
        } else {
            keys.push_back({std::string(token), namedKey(name, token), when, atMs, waitGroup});
        }
    }
    return keys;
}

}  // namespace KeyNotation
