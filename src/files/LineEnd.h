#pragma once

#include <string_view>

// Every line of a text file the editor writes ends with carriage return and
// line feed.
constexpr std::string_view lineEnd = "\r\n";
