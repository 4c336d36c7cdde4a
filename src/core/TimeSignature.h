#pragma once

#include <optional>
#include <string>
#include <string_view>

// A time signature: so many beats of a note value to the measure. A tab
// column is a sixteenth, so a measure of it is `sixteenths()` columns.
struct TimeSignature {
    int beats = 4;
    int beatType = 4;  // 2, 4, 8 or 16

    constexpr int sixteenths() const { return beats * (16 / beatType); }
    bool operator==(const TimeSignature&) const = default;
};

namespace TimeSignatures {

constexpr int mostBeats = 32;

// "6/8": 1 to 32 beats over 2, 4, 8 or 16; nothing for any other text.
std::optional<TimeSignature> parse(std::string_view text);

// "6/8".
std::string text(const TimeSignature& signature);

}  // namespace TimeSignatures
