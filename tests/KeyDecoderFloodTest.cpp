// A control sequence far longer than any key's, as only a flood of input
// sends it, is one unknown key, read as it comes: it never piles up
// waiting for its end, and none of its bytes leaks out as a character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/KeyDecoder.h"
#include "support/KeyNotation.h"

namespace {

// The keys taken, in the tests' notation.
std::string keysTaken(KeyDecoder& decoder)
{
    std::vector<KeyEvent> keys;
    while (const auto key = decoder.take())
        keys.push_back(*key);
    return KeyNotation::print(keys);
}

const std::string unknownKey = "<Unknown>";

TEST(KeyDecoderFlood, AnOverlongSequenceIsOneUnknownKeyReadAsItComes)
{
    KeyDecoder decoder;
    decoder.feed("\033[");
    for (int read = 0; read < 4096; ++read) {
        decoder.feed(std::string(256, '1'));
        ASSERT_FALSE(decoder.hasPartial());
    }
    decoder.feed(";2~x");

    EXPECT_EQ(keysTaken(decoder), unknownKey + "x");
}

// What ends an overlong sequence: its final byte, a byte that cannot be in
// it, the next Escape, or no further byte in time.
TEST(KeyDecoderFlood, AnOverlongSequenceEndsAsAnyOtherDoes)
{
    const std::string overlong = "\033[" + std::string(40, '1');
    struct Case {
        std::string then;
        std::string keys;
    };
    for (const Case& c : {Case{"~7", unknownKey + "7"}, Case{"\r7", unknownKey + "<Enter>7"},
                          Case{"\033[5~", unknownKey + "<PageUp>"}}) {
        KeyDecoder decoder;
        decoder.feed(overlong);
        decoder.feed(c.then);
        EXPECT_EQ(keysTaken(decoder), c.keys);
    }
    KeyDecoder decoder;
    decoder.feed(overlong);
    decoder.flush();
    decoder.feed("12");
    EXPECT_EQ(keysTaken(decoder), unknownKey + "12");
}

TEST(KeyDecoderFlood, ASequenceOfThirtyTwoParameterBytesIsStillAKey)
{
    KeyDecoder padded;
    padded.feed("\033[" + std::string(31, '0') + "5~");
    KeyDecoder plain;
    plain.feed("\033[5~");

    EXPECT_EQ(keysTaken(padded), keysTaken(plain));
}

}  // namespace
