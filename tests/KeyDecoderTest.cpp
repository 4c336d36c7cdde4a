#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/KeyTable.h"
#include "platform/KeyDecoder.h"
#include "support/Golden.h"
#include "support/Harness.h"
#include "support/KeyNotation.h"

namespace {

std::vector<KeyEvent> drain(KeyDecoder& decoder)
{
    std::vector<KeyEvent> keys;
    while (const auto key = decoder.take())
        keys.push_back(*key);
    return keys;
}

// Everything the bytes stand for, once no further byte comes.
std::vector<KeyEvent> decodeAll(std::string_view bytes)
{
    KeyDecoder decoder;
    decoder.feed(bytes);
    decoder.flush();
    return drain(decoder);
}

using KeyNotation::keysOf;
using KeyNotation::print;

struct Case {
    std::string bytes;
    std::string notation;  // the same keys as the test scripts write them
};

// What xterm, rxvt and the Linux console send decodes to the key that the
// test notation names, so scripts and real terminals agree.
TEST(KeyDecoder, TerminalSequencesDecodeToTheNamedKeys)
{
    const std::vector<Case> cases = {
        // plain and control characters
        {"7", "7"},
        {"a B|", "a B|"},
        {"\r", "<Enter>"},
        {"\t", "<Tab>"},
        {"\x7f", "<Backspace>"},
        {"\x08", "<Backspace>"},
        {"\x01", "<C-a>"},
        {"\n", "<C-j>"},
        // arrows, Home and End: normal and application cursor mode
        {"\x1b[A\x1b[B\x1b[C\x1b[D", "<Up><Down><Right><Left>"},
        {"\x1bOA\x1bOB\x1bOC\x1bOD", "<Up><Down><Right><Left>"},
        {"\x1b[H\x1b[F\x1bOH\x1bOF", "<Home><End><Home><End>"},
        {"\x1b[1~\x1b[4~\x1b[7~\x1b[8~", "<Home><End><Home><End>"},
        // the editing block
        {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", "<Insert><Delete><PageUp><PageDown>"},
        // function keys
        {"\x1bOP\x1bOQ\x1bOR\x1bOS", "<F1><F2><F3><F4>"},
        {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~", "<F1><F2><F3><F4><F5>"},
        {"\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
         "<F6><F7><F8><F9><F10><F11><F12>"},
        {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", "<F1><F2><F3><F4><F5>"},
        // xterm modifier forms
        {"\x1b[1;2A\x1b[1;5A\x1b[1;3A", "<S-Up><C-Up><A-Up>"},
        {"\x1b[1;6D", "<S-C-Left>"},
        {"\x1b[1;2H\x1b[1;5F", "<S-Home><C-End>"},
        {"\x1b[3;5~\x1b[5;2~\x1b[6;3~", "<C-Delete><S-PageUp><A-PageDown>"},
        {"\x1b[1;2P\x1b[1;5Q\x1b[1;3S", "<S-F1><C-F2><A-F4>"},
        {"\x1bO2P", "<S-F1>"},
        {"\x1b[15;2~\x1b[24;5~", "<S-F5><C-F12>"},
        {"\x1b[1;1A", "<Up>"},
        {"\x1b[Z", "<S-Tab>"},
        // rxvt forms
        {"\x1b[a\x1bOb", "<S-Up><C-Down>"},
        {"\x1b[3$\x1b[5^", "<S-Delete><C-PageUp>"},
        {"\x1b\x1b[A\x1b\x1bOP", "<A-Up><A-F1>"},
        // Alt with a key
        {"\x1bx\x1b[", "<A-x><A-[>"},
        {"\x1b\r\x1b\t\x1b\x7f", "<A-Enter><A-Tab><A-Backspace>"},
        // the application keypad
        {"\x1bOp\x1bOy\x1bOk\x1bOM", "09+<Enter>"},
        // Escape alone, also twice in a row
        {"\x1b", "<Esc>"},
        {"\x1b\x1b", "<Esc><Esc>"},
        {"\x1b\x1bx", "<Esc><A-x>"},
        // several keys in one read
        {"a\x1b[Ab\x1bOP\x1b", "a<Up>b<F1><Esc>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notation);
        const auto decoded = decodeAll(c.bytes);
        EXPECT_EQ(decoded, keysOf(c.notation)) << print(decoded);
    }
}

// The notation the scripts are written in gives every key value and prints
// it back, so a failing comparison shows the keys as a script would write
// them.
TEST(KeyNotation, PrintsEveryKeyAsItIsWritten)
{
    for (const char* script : {"7|a b", "<lt>>", "<Enter><Esc><Tab><Backspace><Unknown>",
                               "<F1><F12><Up><Down><Left><Right><PageUp><PageDown><Home><End><Insert><Delete>",
                               "<S-Up><C-Left><A-F4><S-C-A-Delete><C-a><A-x><A-lt><S-Tab>"}) {
        EXPECT_EQ(print(keysOf(script)), script);
    }
    for (int code = static_cast<int>(KeyCode::Unknown); code <= static_cast<int>(KeyCode::F12); ++code) {
        for (std::uint8_t modifiers = 0; modifiers < 8; ++modifiers) {
            const KeyEvent key = Key::named(static_cast<KeyCode>(code), modifiers);
            EXPECT_EQ(KeyNotation::keyOf(print(key)), key) << print(key);
        }
    }
    EXPECT_THROW(keysOf("<F13>"), std::invalid_argument);
    EXPECT_THROW(keysOf("<X-a>"), std::invalid_argument);
    EXPECT_THROW(keysOf("<Up"), std::invalid_argument);
}

struct UnknownCase {
    std::string bytes;
    std::vector<KeyEvent> keys;
};

// Whatever the decoder cannot name becomes keys that match nothing, and none
// of its bytes leaks out as a typed character.
TEST(KeyDecoder, UnknownInputBecomesKeysThatMatchNothing)
{
    const KeyEvent unknown = Key::Unknown;
    const KeyEvent altUnknown = Key::named(KeyCode::Unknown, Modifier::Alt);
    const std::vector<UnknownCase> cases = {
        {"\x1b[99~", {unknown}},
        {"\x1b[1;5X", {unknown}},
        {"\x1b[?1;2c", {unknown}},
        {"\x1b[200~", {unknown}},
        {"\x1b[1;2;3A", {unknown}},
        {"\x1bOE", {unknown}},
        {"\x1b[>0;95;0c7", {unknown, Key::of('7')}},
        {"\xc3\xa9", {unknown}},                  // é
        {"\xe2\x95\x94x", {unknown, Key::of('x')}},  // ╔
        {"\xf0\x9f\x8e\xb8", {unknown}},          // a guitar
        {"\x1b\xc3\xa9", {altUnknown}},
        {"\x80", {unknown}},
        {"\xc3x", {unknown, Key::of('x')}},       // broken UTF-8
        {"\x1b[12\r", {unknown, Key::Enter}},
        {"\x1b[1;", {unknown}},                   // cut off for good
        {std::string("\x1b[") + std::string(40, '1') + "~", {unknown}},
    };
    for (const UnknownCase& c : cases) {
        SCOPED_TRACE(print(c.keys));
        const auto decoded = decodeAll(c.bytes);
        EXPECT_EQ(decoded, c.keys) << print(decoded);
    }
}

// Sequences the decoder cannot name are no global key, however they look,
// and pressed in the editor they change nothing.
TEST(KeyDecoder, UnknownSequencesPressNoGlobalKeyAndChangeNothing)
{
    for (const char* bytes : {"\x1b[99~", "\x1b[1;9Z", "\x1bO", "\x1b[1;2;3A", "\x1b[[Z", "\x1b[0;5~"}) {
        const auto keys = decodeAll(bytes);
        SCOPED_TRACE(print(keys));
        Harness h("7<Left>");
        for (const KeyEvent& key : keys)
            EXPECT_FALSE(GlobalKeys::isGlobal(h.editor(), key));

        const std::string before = Golden::render(h.screen(), Golden::Part::TextAndColours);
        h.terminal().add(keys);
        h.run("");
        EXPECT_EQ(Golden::difference(before, Golden::render(h.screen(), Golden::Part::TextAndColours)), "");
        EXPECT_EQ(h.state().cursorColumn, 5);
        EXPECT_EQ(h.editor().document[0], "7");
        EXPECT_EQ(h.editor().document[1], "");
    }
}

TEST(KeyDecoder, EscapeWaitsUntilTheCallerSaysNoMoreBytesCame)
{
    KeyDecoder decoder;
    decoder.feed("\x1b");
    EXPECT_TRUE(decoder.hasPartial());
    EXPECT_EQ(decoder.take(), std::nullopt);
    decoder.flush();
    EXPECT_FALSE(decoder.hasPartial());
    EXPECT_EQ(drain(decoder), keysOf("<Esc>"));
}

TEST(KeyDecoder, SequencesSplitAcrossReadsAreJoined)
{
    KeyDecoder decoder;
    for (const char* part : {"\x1b", "[1", ";5", "A", "\xe2\x95", "\x94", "\x1bO", "P"})
        decoder.feed(part);
    EXPECT_FALSE(decoder.hasPartial());
    EXPECT_EQ(drain(decoder), keysOf("<C-Up><Unknown><F1>"));
}

TEST(KeyDecoder, AReadStartingWithEscapeEndsWhatWasPending)
{
    KeyDecoder decoder;
    decoder.feed("\x1b");
    decoder.feed("\x1b[A");
    EXPECT_EQ(drain(decoder), keysOf("<Esc><Up>"));
}

// Garbage made of the pieces of escape sequences and broken UTF-8, fed in
// random slices: the decoder never stalls, keeps nothing back once flushed,
// and every key it gives is a printable character or a named key.
TEST(KeyDecoder, GarbageInRandomSlicesYieldsOnlyWellFormedKeys)
{
    const std::string alphabet = std::string("\x1b[O;~0123456789ABCDPQRSHFa\r\x7f") + "\x80\xc3\xe2\xf0\xff";
    std::mt19937 random(2026);
    for (int round = 0; round < 200; ++round) {
        std::string bytes;
        for (int i = 0; i < 64; ++i)
            bytes += alphabet[random() % alphabet.size()];
        KeyDecoder decoder;
        std::size_t keys = 0;
        for (std::size_t at = 0; at < bytes.size();) {
            const std::size_t slice = 1 + random() % 8;
            decoder.feed(std::string_view(bytes).substr(at, slice));
            at += slice;
            while (const auto key = decoder.take()) {
                ++keys;
                if (key->code == KeyCode::Character) {
                    EXPECT_TRUE(key->character >= ' ' && key->character <= '~') << int(key->character);
                } else {
                    EXPECT_EQ(key->character, 0) << print(*key);
                }
            }
        }
        decoder.flush();
        keys += drain(decoder).size();
        EXPECT_FALSE(decoder.hasPartial());
        EXPECT_GT(keys, 0u);
        EXPECT_LE(keys, bytes.size());
    }
}

}  // namespace
