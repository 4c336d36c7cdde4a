// The line input's answer rules: a refused line holds a comma; an accepted
// line that begins with a double quote (after blanks) answers what lies
// between that quote and the next; any other accepted line answers itself
// from its first to its last non-blank character, nothing when blank.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "editor/Prompt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const Prompt::LineAnswer answer = Prompt::answerOf(line);
    if (!answer.accepted) {
        if (line.find(',') == std::string_view::npos)
            __builtin_trap();
        return 0;
    }
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        if (!answer.text.empty())
            __builtin_trap();
    } else if (line[first] == '"') {
        const std::string_view inside = line.substr(first + 1);
        if (inside.substr(0, inside.find('"')) != answer.text)
            __builtin_trap();
    } else {
        const std::size_t last = line.find_last_not_of(' ');
        if (line.substr(first, last - first + 1) != answer.text)
            __builtin_trap();
    }
    return 0;
}
