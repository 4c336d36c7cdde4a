#pragma once

#include <string>
#include <string_view>

#include "music/Score.h"

// Writes a score as an uncompressed MusicXML 4.0 partwise file: one part
// "Guitar" on one TAB staff, four divisions to the quarter note, so that a
// tab column (a sixteenth) is one division.
namespace MusicXmlWriter {

// The whole file, UTF-8.
std::string write(const Score& score);

// The text as XML may hold it: bytes that are no UTF-8 and characters XML
// forbids (the control characters but tab, line feed and carriage return)
// become U+FFFD, so that no title makes the file unreadable.
std::string xmlText(std::string_view text);

}  // namespace MusicXmlWriter
