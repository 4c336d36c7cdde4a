// Any bytes as a Guitar Pro 7 file (ImportedSong.h): a first byte of 0
// makes the rest a .gp archive; any other, the score.gpif inside one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ImportedSong.h"
#include "music/GpifReader.h"

namespace {

Song readScore(std::string_view text)
{
    std::string xml(text);
    return Gpif::readScore(xml);
}

Song readArchive(std::string_view file)
{
    return Gpif::read(file, fuzzedLibrary());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    checkImported(data[0] == 0 ? readArchive : readScore, rest);
    return 0;
}
