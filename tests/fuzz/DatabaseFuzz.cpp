// Any bytes read as the chord database: either refused as a damaged file, or
// records that, written back as the program rewrites the file, read again
// to as many records with the same texts (a double quote stored as an
// apostrophe).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "chords/ChordDatabase.h"
#include "core/Failure.h"

namespace {

std::string asStored(std::string text)
{
    std::replace(text.begin(), text.end(), '"', '\'');
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<ChordRecord> records;
    try {
        records = ChordDatabase::recordsOf(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const Failure&) {
        return 0;
    }
    std::vector<ChordRecord> again;
    try {
        again = ChordDatabase::recordsOf(ChordDatabase::databaseText(records));
    } catch (const Failure&) {
        __builtin_trap();  // a file the program wrote must read back
    }
    if (again.size() != records.size())
        __builtin_trap();
    for (std::size_t k = 0; k < records.size(); ++k) {
        if (again[k].name != asStored(records[k].name) || again[k].shape != asStored(records[k].shape))
            __builtin_trap();
    }
    return 0;
}
