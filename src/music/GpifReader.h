#pragma once

#include <string>
#include <string_view>

#include "music/Song.h"
#include "seam/Library.h"

// Guitar Pro 7 and later files (.gp): a zip archive holding the score as
// XML in Content/score.gpif, whose bars, voices, beats, notes and rhythms
// refer to one another by number. Throws ImportFailure for a damaged
// archive or score, a zip bomb, an encrypted entry or a .gp without its
// score.
namespace Gpif {

// `library` loads libzip.
Song read(std::string_view file, Library& library);

// The score.gpif itself; the text is parsed where it lies.
Song readScore(std::string& xml);

}  // namespace Gpif
