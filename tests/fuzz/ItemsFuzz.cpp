// Any bytes read as data-file items: every item read either gives a value or
// fails as a damaged file does, and reading stops at the end.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/Failure.h"
#include "files/ItemReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses which items are asked for: a bit per item, a
    // number or a text.
    const std::uint8_t kinds = data[0];
    ItemReader reader(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    try {
        for (int item = 0; !reader.atEnd(); ++item) {
            if (kinds >> (item % 8) & 1)
                reader.number();
            else
                reader.text();
        }
    } catch (const Failure&) {
    }
    return 0;
}
