#pragma once

#include <string_view>

// Reading a text file line by line.
namespace TextLines {

// Takes the first line off `rest` and gives it without its line end (CR LF,
// or LF alone); the last line may lack one.
inline std::string_view next(std::string_view& rest)
{
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

}  // namespace TextLines
