// Any bytes as a Guitar Pro 7 file (ImportedSong.h): a first byte of 0
// makes the rest a .gp archive; any other, the score.gpif inside one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ImportedSong.h"
#include "music/GpifReader.h"

namespace {

Song readArchive(std::string_view file)
{
    return Gpif::read(file, fuzzedLibrary());
}

Song readScore(std::string_view text)
{
    std::string xml(text);
    return Gpif::readScore(xml);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkArchiveOrText(readArchive, readScore, data, size);
    return 0;
}
