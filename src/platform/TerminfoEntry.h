#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A terminal type's description as the terminfo database keeps it compiled
// (term(5)): flags, numbers and strings at the places of the standard
// capabilities. The extended capabilities after them are not read.
struct TerminfoEntry {
    std::vector<bool> flags;
    std::vector<int> numbers;  // -1 where absent
    std::vector<std::optional<std::string>> strings;

    // The capability at its standard place, or what an absent one reads as.
    bool flag(std::size_t place) const { return place < flags.size() && flags[place]; }
    int number(std::size_t place) const { return place < numbers.size() ? numbers[place] : -1; }
    const std::optional<std::string>& string(std::size_t place) const;

    // Reads the bytes of a compiled entry, in either the format of 16-bit
    // or of 32-bit numbers; none when they are no such entry or are cut
    // short.
    static std::optional<TerminfoEntry> read(std::string_view bytes);

    // The description of a terminal type from the first folder of the
    // database that holds it: $TERMINFO, ~/.terminfo, each of
    // $TERMINFO_DIRS (an empty one meaning /usr/share/terminfo), then
    // /etc/terminfo, /lib/terminfo and /usr/share/terminfo. None where no
    // folder holds a readable one, or the name could be no file's name.
    static std::optional<TerminfoEntry> find(std::string_view type);
};

// The standard places of the capabilities this program uses.
namespace Terminfo {
// Flags.
constexpr std::size_t autoRightMargin = 1;    // am: writing the last column moves on to the next row
constexpr std::size_t eatNewlineGlitch = 4;   // xenl: ... only once the next character comes
// Numbers.
constexpr std::size_t columns = 0;
constexpr std::size_t lines = 2;
constexpr std::size_t maxColours = 13;
// Strings.
constexpr std::size_t clearScreen = 5;
constexpr std::size_t columnAddress = 8;
constexpr std::size_t cursorAddress = 10;
constexpr std::size_t cursorInvisible = 13;
constexpr std::size_t cursorLeft = 14;
constexpr std::size_t cursorNormal = 16;
constexpr std::size_t cursorRight = 17;
constexpr std::size_t enterBlinkMode = 26;
constexpr std::size_t enterBoldMode = 27;
constexpr std::size_t enterCaMode = 28;  // the alternate screen
constexpr std::size_t enterReverseMode = 34;
constexpr std::size_t exitAttributeMode = 39;
constexpr std::size_t exitCaMode = 40;
constexpr std::size_t keypadLocal = 88;
constexpr std::size_t keypadXmit = 89;  // the keys' application mode
constexpr std::size_t parmLeftCursor = 111;
constexpr std::size_t parmRightCursor = 112;
constexpr std::size_t origPair = 297;
constexpr std::size_t setAForeground = 359;
constexpr std::size_t setABackground = 360;
}  // namespace Terminfo
