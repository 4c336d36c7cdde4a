#pragma once

#include <string>
#include <string_view>

#include "screen/TextScreen.h"

// The screen a test ends on, as the file `screen` of a case folder under
// tests/cases/ holds it: 25 rows of text and, where the colours matter, a
// blank line and 25 rows of colour letters ("0".."9", "a".."v" for colours
// 0..31; "." for a blank cell, whose colour cannot be seen). Where a cell
// shows in reverse video, the colours are followed by a blank line and 25
// rows of marks: "r" for a cell in reverse video, "." for any other. Run the
// tests with FRETLY_UPDATE_GOLDEN=1 to write the files anew when a change of
// the screen is meant.
namespace Golden {

enum class Part { TextOnly, TextAndColours };

std::string render(const TextScreen& screen, Part part);

// The rows in which two rendered screens differ, text and colours apart,
// each with its number, both versions and a mark under the differing cells;
// empty when they are the same.
std::string difference(std::string_view expected, std::string_view actual);

// The differences that a case's screen sees: all of them, but where the
// expected screen has no block of reverse video marks, only those of the
// text and the colours.
std::string mismatch(std::string_view expected, std::string_view actual);

// Compares a screen with the one of the named case, or rewrites that.
void expectScreen(const TextScreen& screen, std::string_view caseName, Part part = Part::TextAndColours);
void expectRendered(const std::string& actual, std::string_view caseName);

}  // namespace Golden
