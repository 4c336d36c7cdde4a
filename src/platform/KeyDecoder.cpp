#include "platform/KeyDecoder.h"

#include <array>
#include <charconv>

namespace {

constexpr char Esc = '\x1b';

// One key taken from the front of the bytes, and how many bytes it used.
struct Decoded {
    KeyEvent key;
    std::size_t length;
    bool goesOn = false;  // a sequence too long to keep: the rest of it is skipped
};
// Empty while the bytes so far may still go on.
using Result = std::optional<Decoded>;

unsigned char byteAt(std::string_view bytes, std::size_t i)
{
    return static_cast<unsigned char>(bytes[i]);
}

unsigned char flags(int bits)
{
    return static_cast<unsigned char>(bits);
}

KeyEvent withAlt(KeyEvent key)
{
    key.modifiers = flags(key.modifiers | Modifier::Alt);
    return key;
}

// A control character is its letter with Ctrl: the character 64 above its
// byte, a letter in lower case ("\x01" is Ctrl+a, NUL Ctrl+@).
KeyEvent controlKey(unsigned char byte)
{
    const auto character = static_cast<char>(byte + 64);
    const bool letter = character >= 'A' && character <= 'Z';
    return Key::of(letter ? static_cast<char>(character - 'A' + 'a') : character, Modifier::Ctrl);
}

KeyEvent singleByteKey(unsigned char byte)
{
    switch (byte) {
    case '\r': return Key::Enter;
    case '\t': return Key::Tab;
    case 0x08:
    case 0x7f: return Key::Backspace;
    default: return byte < 0x20 ? controlKey(byte) : Key::of(static_cast<char>(byte));
    }
}

// xterm's modifier parameter: 1 plus the bits Shift 1, Alt 2, Ctrl 4, Meta 8.
unsigned char xtermModifiers(int parameter)
{
    const int bits = parameter - 1;
    if (bits <= 0)
        return 0;
    int result = 0;
    if (bits & 1)
        result |= Modifier::Shift;
    if (bits & (2 | 8))
        result |= Modifier::Alt;
    if (bits & 4)
        result |= Modifier::Ctrl;
    return flags(result);
}

// The key number and modifier of "n;m"; either may be left out (then 1).
struct Parameters {
    int key = 1;
    int modifier = 1;
    bool hasModifier = false;
};

std::optional<int> number(std::string_view text)
{
    if (text.empty())
        return 1;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<Parameters> parametersOf(std::string_view text)
{
    const std::size_t semicolon = text.find(';');
    const auto key = number(text.substr(0, semicolon));
    if (semicolon == std::string_view::npos)
        return key ? std::optional{Parameters{*key, 1, false}} : std::nullopt;
    const auto modifier = number(text.substr(semicolon + 1));
    if (!key || !modifier)
        return std::nullopt;
    return Parameters{*key, *modifier, true};
}

// Keys named by the final letter of "ESC [ 1 ; m X" and "ESC O X".
KeyEvent letterKey(char final, unsigned char modifiers)
{
    switch (final) {
    case 'A': return Key::named(KeyCode::Up, modifiers);
    case 'B': return Key::named(KeyCode::Down, modifiers);
    case 'C': return Key::named(KeyCode::Right, modifiers);
    case 'D': return Key::named(KeyCode::Left, modifiers);
    case 'H': return Key::named(KeyCode::Home, modifiers);
    case 'F': return Key::named(KeyCode::End, modifiers);
    case 'P': return Key::named(KeyCode::F1, modifiers);
    case 'Q': return Key::named(KeyCode::F2, modifiers);
    case 'R': return Key::named(KeyCode::F3, modifiers);
    case 'S': return Key::named(KeyCode::F4, modifiers);
    default: return Key::Unknown;
    }
}

// rxvt's arrows with a modifier: lower-case finals a..d.
KeyEvent rxvtArrow(char final, unsigned char modifiers)
{
    constexpr std::array<KeyCode, 4> arrows = {KeyCode::Up, KeyCode::Down, KeyCode::Right, KeyCode::Left};
    return Key::named(arrows[static_cast<std::size_t>(final - 'a')], modifiers);
}

// Keys of "ESC [ n ~": the editing block and the function keys.
KeyEvent tildeKey(int number, unsigned char modifiers)
{
    const auto key = [modifiers](KeyCode code) { return Key::named(code, modifiers); };
    switch (number) {
    case 1:
    case 7: return key(KeyCode::Home);
    case 2: return key(KeyCode::Insert);
    case 3: return key(KeyCode::Delete);
    case 4:
    case 8: return key(KeyCode::End);
    case 5: return key(KeyCode::PageUp);
    case 6: return key(KeyCode::PageDown);
    case 11: return key(KeyCode::F1);
    case 12: return key(KeyCode::F2);
    case 13: return key(KeyCode::F3);
    case 14: return key(KeyCode::F4);
    case 15: return key(KeyCode::F5);
    case 17: return key(KeyCode::F6);
    case 18: return key(KeyCode::F7);
    case 19: return key(KeyCode::F8);
    case 20: return key(KeyCode::F9);
    case 21: return key(KeyCode::F10);
    case 23: return key(KeyCode::F11);
    case 24: return key(KeyCode::F12);
    default: return Key::Unknown;
    }
}

KeyEvent csiKey(std::string_view parameterText, char final)
{
    const auto parameters = parametersOf(parameterText);
    if (!parameters)
        return Key::Unknown;
    const unsigned char modifiers = xtermModifiers(parameters->modifier);
    switch (final) {
    case '~': return tildeKey(parameters->key, modifiers);
    case '$': return tildeKey(parameters->key, Modifier::Shift);  // rxvt
    case '^': return tildeKey(parameters->key, Modifier::Ctrl);   // rxvt
    case '@': return tildeKey(parameters->key, flags(Modifier::Shift | Modifier::Ctrl));
    case 'Z': return Key::named(KeyCode::Tab, flags(Modifier::Shift | modifiers));
    case 'a':
    case 'b':
    case 'c':
    case 'd': return rxvtArrow(final, Modifier::Shift);
    default: return letterKey(final, modifiers);
    }
}

// "ESC O X": application cursor keys, F1..F4 and the application keypad.
// Old terminals put a bare modifier before the final: "ESC O 2 P".
KeyEvent ss3Key(std::string_view parameterText, char final)
{
    const auto parameters = parametersOf(parameterText);
    if (!parameters)
        return Key::Unknown;
    const int modifier = parameters->hasModifier ? parameters->modifier : parameters->key;
    const unsigned char modifiers = xtermModifiers(modifier);
    constexpr std::string_view keypad = "*+,-./0123456789";  // finals j..y
    if (final >= 'j' && final <= 'y')
        return Key::of(keypad[static_cast<std::size_t>(final - 'j')]);
    switch (final) {
    case 'M': return Key::Enter;
    case 'X': return Key::of('=');
    case 'a':
    case 'b':
    case 'c':
    case 'd': return rxvtArrow(final, Modifier::Ctrl);
    default: return letterKey(final, modifiers);
    }
}

// Where a control sequence whose parameters begin at `start` ends: just past
// its final byte; or, when a byte that cannot belong to it cuts it short,
// at that byte (which then starts afresh). Empty while it may go on.
struct SequenceEnd {
    std::size_t length;
    bool wellFormed;
    bool goesOn = false;  // cut short for its length, not by a byte
};

// Far more parameter bytes than any key's sequence has. A longer sequence
// is taken as unknown there and the rest of it skipped as it comes, so that
// a flood of input never piles up waiting for a sequence's end.
constexpr std::size_t mostParameterBytes = 32;

// A byte that ends a control sequence.
bool isFinalByte(unsigned char b)
{
    return b == '$' || (b >= 0x40 && b <= 0x7e);
}

std::optional<SequenceEnd> sequenceEnd(std::string_view bytes, std::size_t start, bool complete)
{
    for (std::size_t i = start; i < bytes.size(); ++i) {
        const unsigned char b = byteAt(bytes, i);
        if (isFinalByte(b))
            return SequenceEnd{i + 1, true};
        if (b < 0x20 || b > 0x7e)
            return SequenceEnd{i, false};
        if (i - start == mostParameterBytes)
            return SequenceEnd{i, false, true};
    }
    if (complete)
        return SequenceEnd{bytes.size(), false};
    return std::nullopt;
}

// "ESC [ ..." or "ESC O ..." once its first parameter byte is there.
Result controlSequence(std::string_view bytes, bool complete, KeyEvent (*keyOf)(std::string_view, char))
{
    const auto end = sequenceEnd(bytes, 2, complete);
    if (!end)
        return std::nullopt;
    if (!end->wellFormed)
        return Decoded{Key::Unknown, end->length, end->goesOn};
    const std::string_view parameters = bytes.substr(2, end->length - 3);
    return Decoded{keyOf(parameters, bytes[end->length - 1]), end->length};
}

// The Linux console's F1..F5: "ESC [ [ A" .. "ESC [ [ E".
Result linuxFunctionKey(std::string_view bytes, bool complete)
{
    if (bytes.size() == 3)
        return complete ? Result{Decoded{Key::Unknown, 3}} : std::nullopt;
    const char final = bytes[3];
    if (final < 'A' || final > 'E')
        return Decoded{Key::Unknown, 3};
    return Decoded{Key::function(1 + (final - 'A')), 4};
}

std::size_t utf8Length(unsigned char lead)
{
    if (lead >= 0xc2 && lead <= 0xdf)
        return 2;
    if (lead >= 0xe0 && lead <= 0xef)
        return 3;
    if (lead >= 0xf0 && lead <= 0xf4)
        return 4;
    return 1;  // a stray or invalid byte stands alone
}

// A character beyond ASCII: the editor has no key for it.
Result utf8Character(std::string_view bytes, bool complete)
{
    const std::size_t length = utf8Length(byteAt(bytes, 0));
    for (std::size_t i = 1; i < length; ++i) {
        if (i == bytes.size())
            return complete ? Result{Decoded{Key::Unknown, i}} : std::nullopt;
        if ((byteAt(bytes, i) & 0xc0) != 0x80)
            return Decoded{Key::Unknown, i};
    }
    return Decoded{Key::Unknown, length};
}

Result characterKey(std::string_view bytes, bool complete)
{
    if (byteAt(bytes, 0) >= 0x80)
        return utf8Character(bytes, complete);
    return Decoded{singleByteKey(byteAt(bytes, 0)), 1};
}

Result escapeSequence(std::string_view bytes, bool complete);

// Escape, then one key: that key with Alt.
Result altKey(std::string_view bytes, bool complete)
{
    const Result key = characterKey(bytes.substr(1), complete);
    if (!key)
        return std::nullopt;
    return Decoded{withAlt(key->key), key->length + 1};
}

// "ESC ESC [ ..." and "ESC ESC O ..." are rxvt's Alt with a sequence;
// otherwise the first Escape stands alone.
Result doubleEscape(std::string_view bytes, bool complete)
{
    if (bytes.size() == 2)
        return complete ? Result{Decoded{Key::Escape, 1}} : std::nullopt;
    if (bytes[2] != '[' && bytes[2] != 'O')
        return Decoded{Key::Escape, 1};
    const Result inner = escapeSequence(bytes.substr(1), complete);
    if (!inner)
        return std::nullopt;
    return Decoded{withAlt(inner->key), inner->length + 1, inner->goesOn};
}

Result escapeSequence(std::string_view bytes, bool complete)
{
    if (bytes.size() == 1)
        return complete ? Result{Decoded{Key::Escape, 1}} : std::nullopt;
    const char second = bytes[1];
    if (second == Esc)
        return doubleEscape(bytes, complete);
    if (second != '[' && second != 'O')
        return altKey(bytes, complete);
    if (bytes.size() == 2)  // Alt with "[" or "O"
        return complete ? altKey(bytes, complete) : std::nullopt;
    if (second == 'O')
        return controlSequence(bytes, complete, ss3Key);
    if (bytes[2] == '[')
        return linuxFunctionKey(bytes, complete);
    return controlSequence(bytes, complete, csiKey);
}

Result keyAtFront(std::string_view bytes, bool complete)
{
    if (bytes[0] == Esc)
        return escapeSequence(bytes, complete);
    return characterKey(bytes, complete);
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes)
{
    // A terminal writes each key's sequence at once, so bytes that begin with
    // Escape start a new key: what was pending is complete.
    if (!bytes.empty() && bytes.front() == Esc)
        flush();
    pending_ += bytes;
    decode(false);
}

void KeyDecoder::flush()
{
    decode(true);
    skipping_ = false;
}

std::optional<KeyEvent> KeyDecoder::take()
{
    if (keys_.empty())
        return std::nullopt;
    const KeyEvent key = keys_.front();
    keys_.pop_front();
    return key;
}

void KeyDecoder::decode(bool complete)
{
    for (;;) {
        skipRestOfSequence();
        if (pending_.empty())
            return;
        const Result next = keyAtFront(pending_, complete);
        if (!next)
            return;
        keys_.push_back(next->key);
        pending_.erase(0, next->length);
        skipping_ = next->goesOn;
    }
}

// The parameter bytes of an overlong sequence up to its final byte, which
// goes too; any other byte ends the sequence and starts afresh.
void KeyDecoder::skipRestOfSequence()
{
    std::size_t skipped = 0;
    while (skipping_ && skipped < pending_.size()) {
        const auto b = static_cast<unsigned char>(pending_[skipped]);
        if (b < 0x20 || b > 0x7e) {
            skipping_ = false;
        } else {
            ++skipped;
            skipping_ = !isFinalByte(b);
        }
    }
    pending_.erase(0, skipped);
}
