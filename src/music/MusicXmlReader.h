#pragma once

#include <string_view>

#include "music/Song.h"
#include "seam/Library.h"

// MusicXML scores: partwise, uncompressed (.musicxml, .xml) or zipped
// (.mxl, the score found through META-INF/container.xml). Every part is a
// track. The notes of a TAB staff keep their strings and frets; a part
// without one has its notes placed on strings by their pitches, in the
// tuning its staff names or in standard tuning. Throws ImportFailure for
// anything damaged or foreign.
namespace MusicXml {

Song read(std::string_view file);
// `library` loads libzip.
Song readCompressed(std::string_view file, Library& library);

}  // namespace MusicXml
