#pragma once

#include <string_view>

#include "music/Song.h"
#include "seam/Library.h"

// The files Fretly imports as songs, by their names' endings (any case):
// Guitar Pro 3, 4 and 5 (.gp3, .gp4, .gp5), Guitar Pro 7 and later
// (.gp) and MusicXML (.musicxml, .xml, .mxl).
namespace SongImport {

// Whether a file of this name is one of them.
bool imports(std::string_view fileName);

// The song in such a file's bytes; `library` loads libzip for the kinds
// that are zip archives. Throws ImportFailure, a "*Bad File Format*" with
// its reason, for anything it cannot read, and for a name that is none of
// them.
Song read(std::string_view fileName, std::string_view bytes, Library& library);

}  // namespace SongImport
