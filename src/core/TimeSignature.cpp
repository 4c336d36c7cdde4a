/*
 * Reads and writes time signatures as text. `parse` lets through only beat types that divide 16,
 * so `sixteenths()` of a parsed signature is exact: "6/8" gives 6 * 2 = 12 columns.
 */
#include "core/TimeSignature.h"

#include <charconv>

namespace TimeSignatures {
namespace {

std::optional<int> numberOf(std::string_view text)
{
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // `from_chars` stops at the first character that is no digit, so the end check refuses "4x".
    // It would accept "-4", hence the sign test.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || text[0] == '-' ||
        text[0] == '+')
        return std::nullopt;
    return number;
}

}  // namespace

std::optional<TimeSignature> parse(std::string_view text)
{
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    const std::optional<int> beats = numberOf(text.substr(0, slash));
    const std::optional<int> beatType = numberOf(text.substr(slash + 1));
    if (!beats || !beatType || *beats < 1 || *beats > mostBeats ||
        (*beatType != 2 && *beatType != 4 && *beatType != 8 && *beatType != 16))
        return std::nullopt;
    return TimeSignature{*beats, *beatType};
}

std::string text(const TimeSignature& signature)
{
    return std::to_string(signature.beats) + "/" + std::to_string(signature.beatType);
}

}  // namespace TimeSignatures
