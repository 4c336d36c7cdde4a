#pragma once

#include <string>
#include <string_view>

// Code page 437, the character set of the text screen.
namespace Cp437 {

// The Unicode character that a code page 437 byte shows.
char32_t toUnicode(unsigned char byte);

// The byte that shows a Unicode character; '?' for one the code page lacks.
unsigned char fromUnicode(char32_t character);

// A UTF-8 text as code page 437 bytes.
std::string fromUtf8(std::string_view utf8);

// Code page 437 bytes as a UTF-8 text.
std::string toUtf8(std::string_view bytes);

// A plain ASCII character that stands in for a byte on a terminal that cannot
// show Unicode: itself for ASCII, a look-alike for box and block characters
// and letters with accents.
char asciiStandIn(unsigned char byte);

}  // namespace Cp437
