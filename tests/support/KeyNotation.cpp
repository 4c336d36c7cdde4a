/*
 * Turns a written script into timed key presses, and keys back into text. The parser walks the
 * script once, carrying the current timing along and stamping it on each key it meets; what stands
 * between angle brackets is either a timing mark or is read as modifiers and a key name. Reading
 * and printing share the same two tables, so a name added there works both ways. What cannot be
 * read throws std::invalid_argument instead of being skipped.
 */
#include "support/KeyNotation.h"

#include <array>
#include <charconv>
#include <stdexcept>
#include <utility>

namespace KeyNotation {
namespace {

constexpr std::array<std::pair<std::string_view, KeyCode>, 27> names = {{
    {"Unknown", KeyCode::Unknown}, {"Esc", KeyCode::Escape},     {"Enter", KeyCode::Enter},
    {"Tab", KeyCode::Tab},         {"Backspace", KeyCode::Backspace}, {"Insert", KeyCode::Insert},
    {"Delete", KeyCode::Delete},   {"Home", KeyCode::Home},       {"End", KeyCode::End},
    {"PageUp", KeyCode::PageUp},   {"PageDown", KeyCode::PageDown}, {"Up", KeyCode::Up},
    {"Down", KeyCode::Down},       {"Left", KeyCode::Left},       {"Right", KeyCode::Right},
    {"F1", KeyCode::F1},           {"F2", KeyCode::F2},           {"F3", KeyCode::F3},
    {"F4", KeyCode::F4},           {"F5", KeyCode::F5},           {"F6", KeyCode::F6},
    {"F7", KeyCode::F7},           {"F8", KeyCode::F8},           {"F9", KeyCode::F9},
    {"F10", KeyCode::F10},         {"F11", KeyCode::F11},         {"F12", KeyCode::F12},
}};

constexpr std::array<std::pair<char, std::uint8_t>, 3> modifierLetters = {
    {{'S', Modifier::Shift}, {'C', Modifier::Ctrl}, {'A', Modifier::Alt}}};

[[noreturn]] void unknown(std::string_view token)
{
    throw std::invalid_argument("unknown key in script: " + std::string(token));
}

// The key of the text between "<" and ">".
KeyEvent namedKey(std::string_view name, std::string_view token)
{
    std::uint8_t modifiers = 0;
    // Strips one modifier per turn: "C-A-x" gives Ctrl, then Alt, and leaves "x". The size must
    // exceed 2 so that a key remains after the prefix; "C--" is therefore Ctrl with the minus key.
    while (name.size() > 2 && name[1] == '-') {
        bool known = false;
        for (const auto& [letter, bit] : modifierLetters) {
            if (name[0] == letter) {
                modifiers |= bit;
                known = true;
            }
        }
        if (!known)
            unknown(token);
        name.remove_prefix(2);
    }
    if (name == "lt")
        return Key::of('<', modifiers);
    if (name.size() == 1) {
        // A lone character needs a modifier here, because without one it is written bare: "<x>"
        // throws, "<C-x>" does not.
        if (modifiers == 0 || name[0] < ' ' || name[0] > '~')
            unknown(token);
        return Key::of(name[0], modifiers);
    }
    for (const auto& [written, code] : names)
        if (name == written)
            return Key::named(code, modifiers);
    unknown(token);
}

}  // namespace

std::vector<ScriptKey> parse(std::string_view script)
{
    std::vector<ScriptKey> keys;
    // The timing holds until the next mark, so in "<@250>ab" both keys get 250. Times count from
    // the start and do not add up: a later "<@300>" means 300, not 550.
    ScriptKey::When when = ScriptKey::When::AtOnce;
    int atMs = 0;
    // Starts at -1 so that the first <wait> opens group 0.
    int waitGroup = -1;
    for (std::size_t i = 0; i < script.size();) {
        if (script[i] != '<') {
            if (script[i] < ' ' || script[i] > '~')
                unknown(script.substr(i, 1));
            keys.push_back({Key::of(script[i]), when, atMs, waitGroup});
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
            // The whole rest of the name must be a number that fits an int: "<@>", "<@12x>" and an
            // overflowing number throw.
            const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), atMs);
            if (error != std::errc{} || end != name.data() + name.size())
                unknown(token);
            when = ScriptKey::When::AtTime;
        } else {
            keys.push_back({namedKey(name, token), when, atMs, waitGroup});
        }
    }
    return keys;
}

std::vector<KeyEvent> keysOf(std::string_view script)
{
    std::vector<KeyEvent> keys;
    for (const ScriptKey& scripted : parse(script))
        keys.push_back(scripted.key);
    return keys;
}

KeyEvent keyOf(std::string_view notation)
{
    const std::vector<KeyEvent> keys = keysOf(notation);
    // Timing marks are no keys, so "<@250>7" still counts as one; an empty text throws before
    // front() is reached.
    if (keys.size() != 1)
        throw std::invalid_argument("not one key: " + std::string(notation));
    return keys.front();
}

std::string print(const KeyEvent& key)
{
    // A bare "<" would be read back as the start of a name, so it takes the bracketed form "<lt>".
    if (key.code == KeyCode::Character && key.modifiers == 0 && key.character != '<')
        return std::string(1, key.character);
    std::string text = "<";
    for (const auto& [letter, bit] : modifierLetters)
        if (key.modifiers & bit)
            text += std::string(1, letter) + "-";
    if (key.code == KeyCode::Character) {
        text += key.character == '<' ? std::string("lt") : std::string(1, key.character);
    } else {
        for (const auto& [written, code] : names)
            if (code == key.code)
                text += written;
    }
    return text + ">";
}

std::string print(const std::vector<KeyEvent>& keys)
{
    std::string text;
    for (const KeyEvent& key : keys)
        text += print(key);
    return text;
}

}  // namespace KeyNotation
