#pragma once

#include <string>
#include <string_view>

#include "files/AsciiTabReader.h"

// The plain-text tabs of tests/data, and what reading one gave.
namespace TabFixtures {

// The bytes of a file of tests/data.
std::string bytes(std::string_view name);

// The cells read, in the program's own output form (every staff read, as
// "o" writes them): a whole tab compared at a glance.
std::string asOutput(const AsciiTab& tab);

}  // namespace TabFixtures
