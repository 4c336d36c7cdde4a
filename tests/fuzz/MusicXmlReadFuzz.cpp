// Any bytes as MusicXML (ImportedSong.h): a first byte of 0 makes the rest
// a zipped .mxl; any other, an uncompressed score.
#include <cstddef>
#include <cstdint>

#include "ImportedSong.h"
#include "music/MusicXmlReader.h"

namespace {

Song readArchive(std::string_view file)
{
    return MusicXml::readCompressed(file, fuzzedLibrary());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    checkImported(data[0] == 0 ? readArchive : MusicXml::read, rest);
    return 0;
}
