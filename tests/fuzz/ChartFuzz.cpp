// Any bytes read as the chord chart, for every mask a root can have: the
// chart either gives the names that match or fails as a damaged file does,
// and never hangs or reads out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "chords/ChordChart.h"
#include "core/Failure.h"
#include "files/ItemReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // The first two bytes choose the mask: the root's bit and any others.
    const int mask = ((data[0] << 8 | data[1]) & 0x1FFC) | ChordChart::maskOf(1);
    ItemReader chart(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2));
    try {
        ChordChart::forEachMatch(chart, mask, [](const std::string& name) {
            if (name.size() > 1 << 20)
                __builtin_trap();
        });
    } catch (const Failure&) {
    }
    return 0;
}
