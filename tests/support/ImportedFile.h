#pragma once

#include <string>
#include <string_view>

#include "music/Song.h"
#include "seam/Library.h"

// Songs read as the editor reads them: through the machine's own
// libraries (libzip for the zip archives).
Library& machineLibrary();
Song importedSong(std::string_view name, std::string_view bytes);
