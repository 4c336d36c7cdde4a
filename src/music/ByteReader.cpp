/*
 * Decodes numbers and texts by moving one offset through a view of bytes. Every read ends in
 * take(), which alone checks the bytes left and moves the offset, so the other methods rely on it
 * for their bounds. Sizes stored in the file are tested before they are used, and texts leave as
 * UTF-8.
 */
#include "music/ByteReader.h"

#include <array>

#include "music/ImportFailure.h"

// Comparing with left() avoids the sum at_ + count, which could wrap for a huge count. A failed
// read leaves at_ where it was. The result points into the caller's bytes and must not outlive
// them.
std::string_view ByteReader::take(std::size_t count)
{
    if (count > left())
        throw ImportFailure("ends early (at byte " + std::to_string(bytes_.size()) + ")");
    const std::string_view taken = bytes_.substr(at_, count);
    at_ += count;
    return taken;
}

std::uint8_t ByteReader::byte()
{
    return static_cast<std::uint8_t>(take(1)[0]);
}

std::int16_t ByteReader::shortInt()
{
    const std::string_view raw = take(2);
    // Through unsigned types, since a negative char would spread its sign over the high byte: 34
    // 12 gives 0x1234.
    const auto at = [&](std::size_t index) { return static_cast<std::uint16_t>(static_cast<std::uint8_t>(raw[index])); };
    return static_cast<std::int16_t>(at(0) | at(1) << 8);
}

std::int32_t ByteReader::integer()
{
    const std::string_view raw = take(4);
    std::uint32_t value = 0;
    for (std::size_t index = 4; index-- > 0;)
        value = value << 8 | static_cast<std::uint8_t>(raw[index]);
    return static_cast<std::int32_t>(value);
}

void ByteReader::skip(std::size_t count)
{
    take(count);
}

int ByteReader::count(std::size_t itemBytes, const char* what)
{
    const std::int32_t value = integer();
    // Multiplied in 64 bits so that a large count cannot overflow past the test; 3 items of 4
    // bytes need 12 left.
    if (value < 0 || static_cast<std::uint64_t>(value) * itemBytes > left())
        throw ImportFailure(std::string("has a count of ") + what + " past its end (" + std::to_string(value) +
                            " at byte " + std::to_string(at_ - 4) + ")");
    return value;
}

std::string ByteReader::byteSizeString(std::size_t field)
{
    const std::size_t length = byte();
    const std::string_view raw = take(field);
    // The whole field is consumed whatever the length byte says, and substr cuts a longer length
    // down to the field.
    return windows1252ToUtf8(raw.substr(0, length));
}

std::string ByteReader::intByteSizeString()
{
    const std::int32_t size = integer();
    // The size includes the length byte, hence at least 1: a size of 6 is that byte and a field of
    // 5.
    if (size < 1 || static_cast<std::size_t>(size) > left())
        throw ImportFailure("has a text past its end (at byte " + std::to_string(at_ - 4) + ")");
    return byteSizeString(static_cast<std::size_t>(size) - 1);
}

std::string ByteReader::intSizeString()
{
    const std::int32_t size = integer();
    if (size < 0 || static_cast<std::size_t>(size) > left())
        throw ImportFailure("has a text past its end (at byte " + std::to_string(at_ - 4) + ")");
    return windows1252ToUtf8(take(static_cast<std::size_t>(size)));
}

namespace {

// The characters of 0x80..0x9F; the rest of the upper half is Latin-1. The
// five codes Windows-1252 leaves unused stand for themselves.
constexpr std::array<char32_t, 32> upperControls = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178,
};

// Three forms are enough, as no code passed here is above 0x2122. For example 0xE9 becomes C3 A9.
void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::string windows1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char raw : text) {
        const auto byte = static_cast<unsigned char>(raw);
        appendUtf8(out, byte >= 0x80 && byte < 0xA0 ? upperControls[byte - 0x80u] : char32_t{byte});
    }
    return out;
}
