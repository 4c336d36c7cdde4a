#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Reads the little-endian numbers and texts of a binary file front to back.
// Every read is checked against the bytes left: one past the end throws
// ImportFailure ("the file ends early"), so a file cut short can never be
// read beyond.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    std::uint8_t byte();
    std::int8_t signedByte() { return static_cast<std::int8_t>(byte()); }
    bool boolean() { return byte() != 0; }
    std::int16_t shortInt();
    std::int32_t integer();
    void skip(std::size_t count);

    // A count of items each taking at least `itemBytes` in the file: one
    // below 0, or more than the bytes left can hold, is refused before
    // anything is made for them.
    int count(std::size_t itemBytes, const char* what);

    // A length byte, then a field of `field` bytes whose first `length` are
    // the text.
    std::string byteSizeString(std::size_t field);
    // A 4-byte size of what follows, a length byte and the text.
    std::string intByteSizeString();
    // A 4-byte length and the text.
    std::string intSizeString();

    std::size_t left() const { return bytes_.size() - at_; }
    std::size_t offset() const { return at_; }

private:
    std::string_view take(std::size_t count);

    std::string_view bytes_;
    std::size_t at_ = 0;
};

// Windows-1252 text, as the older formats store it, in UTF-8.
std::string windows1252ToUtf8(std::string_view text);
