#include "music/SongImport.h"

#include <algorithm>
#include <array>
#include <string>

#include "music/GpifReader.h"
#include "music/GuitarProReader.h"
#include "music/ImportFailure.h"
#include "music/MusicXmlReader.h"

namespace SongImport {
namespace {

using Reader = Song (*)(std::string_view bytes);

struct Kind {
    std::string_view ending;
    Reader read;
};
constexpr std::array<Kind, 7> kinds = {{
    {".gp3", GuitarPro::read},
    {".gp4", GuitarPro::read},
    {".gp5", GuitarPro::read},
    {".gp", Gpif::read},
    {".musicxml", MusicXml::read},
    {".xml", MusicXml::read},
    {".mxl", MusicXml::readCompressed},
}};

bool endsWith(std::string_view name, std::string_view ending)
{
    if (name.size() < ending.size())
        return false;
    return std::equal(ending.begin(), ending.end(), name.end() - static_cast<std::ptrdiff_t>(ending.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

const Kind* kindOf(std::string_view fileName)
{
    const auto found = std::find_if(kinds.begin(), kinds.end(),
                                    [&](const Kind& kind) { return endsWith(fileName, kind.ending); });
    return found == kinds.end() ? nullptr : &*found;
}

}  // namespace

bool imports(std::string_view fileName)
{
    return kindOf(fileName) != nullptr;
}

Song read(std::string_view fileName, std::string_view bytes)
{
    const Kind* kind = kindOf(fileName);
    if (!kind)
        throw ImportFailure("is not of a kind that is imported");
    Song song = kind->read(bytes);
    // The readers' arrays grew as they read; what the song keeps is no
    // larger than what it holds.
    for (Song::Track& track : song.tracks) {
        track.beats.shrink_to_fit();
        track.notes.shrink_to_fit();
    }
    song.texts.shrink_to_fit();
    return song;
}

}  // namespace SongImport
