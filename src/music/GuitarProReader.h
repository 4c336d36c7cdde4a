#pragma once

#include <string_view>

#include "music/Song.h"

// Guitar Pro 3, 4 and 5 files (.gp3, .gp4, .gp5): binary, little-endian,
// their version named in the first bytes. A pure function of the bytes:
// anything damaged, cut short or of another kind throws ImportFailure
// with its reason, and no count is believed beyond the bytes that are left.
namespace GuitarPro {

Song read(std::string_view bytes);

}  // namespace GuitarPro
