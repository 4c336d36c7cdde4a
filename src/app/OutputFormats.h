#pragma once

#include <string>
#include <string_view>

#include "core/TabDocument.h"
#include "files/TabOutput.h"

// Which writer an output file's name asks for, for "o" and for --export: a
// name ending in one of a format's endings (in any case) is written whole
// in that format; any other name is a plain-text tab.
namespace OutputFormats {

struct Format {
    std::string_view endings[2];
    bool asksHeading;  // "o" asks the song title and artist
    // The whole file: every staff up to the last one with a note.
    std::string (*write)(const TabDocument& document, const TabOutput::Heading& heading);
};

// The format of a file name; nothing for a plain-text tab.
const Format* forName(std::string_view name);

}  // namespace OutputFormats
