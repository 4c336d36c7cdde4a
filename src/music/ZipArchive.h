#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "music/ZipLibrary.h"

// One file out of a zip archive held in memory (a .gp or .mxl file), with
// libzip's functions. What a damaged archive, a zip bomb or an encrypted entry would do
// is refused with ImportFailure: an entry is unpacked only up to
// `largestEntry` bytes, and only when it is no more than `largestRatio`
// times its packed size (small entries aside).
namespace ZipArchive {

constexpr std::size_t largestEntry = 64u * 1024 * 1024;
constexpr std::size_t largestRatio = 200;

// The unpacked bytes of the entry of that name (its path in the archive,
// case as written); nothing when the archive holds none.
std::optional<std::string> entry(std::string_view archive, const std::string& name, const ZipLibrary::Api& zip);

}  // namespace ZipArchive
