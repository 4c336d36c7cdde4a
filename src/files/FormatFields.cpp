/*
 * Writes text as a quoted field of printable ASCII and reads fields back strictly. A Fields object
 * is used up from the front: each read takes its part off rest_, so calls must follow the order of
 * the fields. text() takes all that is left, so it has to be the last read before end(). Input
 * that does not fit ends in badFormat(), which throws.
 */
#include "files/FormatFields.h"

#include <charconv>

#include "core/Failure.h"

namespace FormatFields {
namespace {

constexpr std::string_view hexDigits = "0123456789ABCDEF";

}  // namespace

void badFormat()
{
    throw Failure(FailureMessage::BadFileFormat);
}

std::string quoted(std::string_view text)
{
    std::string result = "\"";
    for (const char character : text) {
        // Unsigned, so that bytes from 0x80 up give a table index of 0 to 15 below: 0xE9 becomes
        // \xE9.
        const auto byte = static_cast<unsigned char>(character);
        if (character == '"' || character == '\\') {
            result += '\\';
            result += character;
        } else if (byte >= 32 && byte <= 126) {
            result += character;
        } else {
            result += "\\x";
            result += hexDigits[byte >> 4];
            result += hexDigits[byte & 15];
        }
    }
    return result + "\"";
}

std::string_view Fields::word()
{
    const std::size_t end = rest_.find(' ');
    const std::string_view field = rest_.substr(0, end);
    // One blank is taken with the field, so two blanks in a row make the next field empty, which
    // fails.
    rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
    if (field.empty())
        badFormat();
    return field;
}

int Fields::number(int lowest, int highest)
{
    return static_cast<int>(longNumber(lowest, highest));
}

std::int64_t Fields::longNumber(std::int64_t lowest, std::int64_t highest)
{
    const std::string_view field = word();
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The whole field must be digits: "12a" stops early and fails, and the test for '-' also
    // refuses "-0", which would pass a range from 0.
    if (error != std::errc() || end != field.data() + field.size() || field.front() == '-' || value < lowest ||
        value > highest)
        badFormat();
    return value;
}

std::string Fields::text()
{
    if (rest_.size() < 2 || rest_.front() != '"' || rest_.back() != '"')
        badFormat();
    const std::string_view inside = rest_.substr(1, rest_.size() - 2);
    rest_ = {};
    std::string result;
    for (std::size_t i = 0; i < inside.size(); ++i) {
        const auto byte = static_cast<unsigned char>(inside[i]);
        // A bare quote inside fails; an escaped one is consumed below with its backslash and never
        // gets here.
        if (byte < 32 || byte > 126 || inside[i] == '"')
            badFormat();
        if (inside[i] != '\\') {
            result += inside[i];
            continue;
        }
        if (++i == inside.size())
            badFormat();
        if (inside[i] == '"' || inside[i] == '\\') {
            result += inside[i];
        } else if (inside[i] == 'x' && i + 2 < inside.size()) {
            result += static_cast<char>(hexValue(inside.substr(i + 1, 2)));
            i += 2;
        } else {
            badFormat();
        }
    }
    return result;
}

void Fields::end() const
{
    if (!rest_.empty())
        badFormat();
}

int Fields::hexValue(std::string_view digits)
{
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // from_chars would take "-1" as a number, so the sign is refused separately.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.front() == '-')
        badFormat();
    return value;
}

}  // namespace FormatFields
