#pragma once

#include <string>
#include <string_view>

#include "screen/TextScreen.h"

// Golden screen files under tests/screens/: 25 rows of text and, where the
// colours matter, a blank line and 25 rows of colour letters ("0".."9",
// "a".."v" for colours 0..31; "." for a blank cell, whose colour cannot be
// seen). Run the tests with FRETLY_UPDATE_GOLDEN=1 to write the files anew
// when a change of the screen is meant.
namespace Golden {

enum class Part { TextOnly, TextAndColours };

std::string render(const TextScreen& screen, Part part);

// Compares the screen with the named golden file, or rewrites the file.
void expectScreen(const TextScreen& screen, std::string_view name, Part part = Part::TextAndColours);

}  // namespace Golden
