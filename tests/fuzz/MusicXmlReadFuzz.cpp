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
    checkArchiveOrText(readArchive, MusicXml::read, data, size);
    return 0;
}
