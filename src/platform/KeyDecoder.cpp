#include "platform/KeyDecoder.h"

#include <array>
#include <charconv>

namespace {

constexpr char Esc = '\x1b';
constexpr KeyEvent EscapeKey{27, ScanCode::Escape, 0};
constexpr KeyEvent Unknown{0, 0, 0};  // an extended key that matches nothing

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

// The separate grey keys carry the cursor-block flag only when pressed alone.
KeyEvent greyKey(unsigned char scanCode, unsigned char modifiers)
{
    return {0, scanCode, modifiers == 0 ? Modifier::CursorBlock : modifiers};
}

KeyEvent functionKey(unsigned char scanCode, unsigned char modifiers)
{
    return {0, scanCode, modifiers};
}

// What a key becomes with Alt held: always an extended key.
KeyEvent withAlt(KeyEvent key)
{
    return {0, key.scanCode, flags((key.modifiers & ~Modifier::CursorBlock) | Modifier::Alt)};
}

KeyEvent singleByteKey(unsigned char byte)
{
    switch (byte) {
    case '\r': return {13, ScanCode::Enter, 0};
    case '\t': return {9, ScanCode::Tab, 0};
    case 0x08:
    case 0x7f: return {8, ScanCode::Backspace, 0};
    default: return {byte, 0, 0};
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
    case 'A': return greyKey(ScanCode::Up, modifiers);
    case 'B': return greyKey(ScanCode::Down, modifiers);
    case 'C': return greyKey(ScanCode::Right, modifiers);
    case 'D': return greyKey(ScanCode::Left, modifiers);
    case 'H': return greyKey(ScanCode::Home, modifiers);
    case 'F': return greyKey(ScanCode::End, modifiers);
    case 'P': return functionKey(ScanCode::F1, modifiers);
    case 'Q': return functionKey(ScanCode::F2, modifiers);
    case 'R': return functionKey(ScanCode::F3, modifiers);
    case 'S': return functionKey(ScanCode::F4, modifiers);
    default: return Unknown;
    }
}

// rxvt's arrows with a modifier: lower-case finals a..d.
KeyEvent rxvtArrow(char final, unsigned char modifiers)
{
    constexpr std::array<unsigned char, 4> arrows = {
        ScanCode::Up, ScanCode::Down, ScanCode::Right, ScanCode::Left};
    return greyKey(arrows[static_cast<std::size_t>(final - 'a')], modifiers);
}

// Keys of "ESC [ n ~": the editing block and the function keys.
KeyEvent tildeKey(int number, unsigned char modifiers)
{
    switch (number) {
    case 1:
    case 7: return greyKey(ScanCode::Home, modifiers);
    case 2: return greyKey(ScanCode::Insert, modifiers);
    case 3: return greyKey(ScanCode::Delete, modifiers);
    case 4:
    case 8: return greyKey(ScanCode::End, modifiers);
    case 5: return greyKey(ScanCode::PageUp, modifiers);
    case 6: return greyKey(ScanCode::PageDown, modifiers);
    case 11: return functionKey(ScanCode::F1, modifiers);
    case 12: return functionKey(ScanCode::F2, modifiers);
    case 13: return functionKey(ScanCode::F3, modifiers);
    case 14: return functionKey(ScanCode::F4, modifiers);
    case 15: return functionKey(ScanCode::F5, modifiers);
    case 17: return functionKey(ScanCode::F6, modifiers);
    case 18: return functionKey(ScanCode::F7, modifiers);
    case 19: return functionKey(ScanCode::F8, modifiers);
    case 20: return functionKey(ScanCode::F9, modifiers);
    case 21: return functionKey(ScanCode::F10, modifiers);
    case 23: return functionKey(ScanCode::F11, modifiers);
    case 24: return functionKey(ScanCode::F12, modifiers);
    default: return Unknown;
    }
}

KeyEvent csiKey(std::string_view parameterText, char final)
{
    const auto parameters = parametersOf(parameterText);
    if (!parameters)
        return Unknown;
    const unsigned char modifiers = xtermModifiers(parameters->modifier);
    switch (final) {
    case '~': return tildeKey(parameters->key, modifiers);
    case '$': return tildeKey(parameters->key, Modifier::Shift);  // rxvt
    case '^': return tildeKey(parameters->key, Modifier::Ctrl);   // rxvt
    case '@': return tildeKey(parameters->key, flags(Modifier::Shift | Modifier::Ctrl));
    case 'Z': return functionKey(ScanCode::Tab, flags(Modifier::Shift | modifiers));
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
        return Unknown;
    const int modifier = parameters->hasModifier ? parameters->modifier : parameters->key;
    const unsigned char modifiers = xtermModifiers(modifier);
    constexpr std::string_view keypad = "*+,-./0123456789";  // finals j..y
    if (final >= 'j' && final <= 'y')
        return {static_cast<unsigned char>(keypad[static_cast<std::size_t>(final - 'j')]), 0, 0};
    switch (final) {
    case 'M': return singleByteKey('\r');
    case 'X': return {'=', 0, 0};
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
        return Decoded{Unknown, end->length, end->goesOn};
    const std::string_view parameters = bytes.substr(2, end->length - 3);
    return Decoded{keyOf(parameters, bytes[end->length - 1]), end->length};
}

// The Linux console's F1..F5: "ESC [ [ A" .. "ESC [ [ E".
Result linuxFunctionKey(std::string_view bytes, bool complete)
{
    if (bytes.size() == 3)
        return complete ? Result{Decoded{Unknown, 3}} : std::nullopt;
    const char final = bytes[3];
    if (final < 'A' || final > 'E')
        return Decoded{Unknown, 3};
    return Decoded{functionKey(static_cast<unsigned char>(ScanCode::F1 + (final - 'A')), 0), 4};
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
            return complete ? Result{Decoded{Unknown, i}} : std::nullopt;
        if ((byteAt(bytes, i) & 0xc0) != 0x80)
            return Decoded{Unknown, i};
    }
    return Decoded{Unknown, length};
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
        return complete ? Result{Decoded{EscapeKey, 1}} : std::nullopt;
    if (bytes[2] != '[' && bytes[2] != 'O')
        return Decoded{EscapeKey, 1};
    const Result inner = escapeSequence(bytes.substr(1), complete);
    if (!inner)
        return std::nullopt;
    return Decoded{withAlt(inner->key), inner->length + 1, inner->goesOn};
}

Result escapeSequence(std::string_view bytes, bool complete)
{
    if (bytes.size() == 1)
        return complete ? Result{Decoded{EscapeKey, 1}} : std::nullopt;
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
