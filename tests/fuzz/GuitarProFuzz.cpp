// Any bytes as a Guitar Pro 3, 4 or 5 file (ImportedSong.h).
#include <cstddef>
#include <cstdint>

#include "ImportedSong.h"
#include "music/GuitarProReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkImported(GuitarPro::read, std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
