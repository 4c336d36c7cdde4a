// A typed chord's answer: any line gives a shape of six strings whose frets
// a guitar has, or nothing; a shape never comes from a line too short to
// name six strings.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "chords/ChordEntry.h"
#include "core/StaffReading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view answer(reinterpret_cast<const char*>(data), size);
    const auto shape = ChordEntry::shapeOf(answer);
    if (!shape)
        return 0;
    if (answer.size() < 6)
        __builtin_trap();
    for (const auto& fret : *shape)
        if (fret && (*fret < 0 || *fret > StaffReading::highestFret))
            __builtin_trap();
    return 0;
}
