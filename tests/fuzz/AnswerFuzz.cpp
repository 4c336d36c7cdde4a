// The line input's answer rules: any typed line gives an answer that is a
// part of the line, and a refused line holds a comma.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "editor/Prompt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const Prompt::LineAnswer answer = Prompt::answerOf(line);
    if (!answer.accepted && line.find(',') == std::string_view::npos)
        __builtin_trap();
    if (answer.accepted && line.find(answer.text) == std::string_view::npos)
        __builtin_trap();
    return 0;
}
