/*
 * Chooses a song reader by the ending of a file's name, runs it on the bytes and trims the arrays
 * of the result. Both public functions look names up in the same table, so a name is accepted by
 * one exactly when the other has a reader for it. The readers share one signature, with small
 * wrappers for those that take no library.
 */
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

using Reader = Song (*)(std::string_view bytes, Library& library);

Song guitarPro(std::string_view bytes, Library&)
{
    return GuitarPro::read(bytes);
}

Song musicXml(std::string_view bytes, Library&)
{
    return MusicXml::read(bytes);
}

struct Kind {
    std::string_view ending;
    Reader read;
};
// The endings are in lower case, which endsWith relies on. None is the tail of another, so the
// order of the rows has no effect: "a.gp5" does not match ".gp".
constexpr std::array<Kind, 7> kinds = {{
    {".gp3", guitarPro},
    {".gp4", guitarPro},
    {".gp5", guitarPro},
    {".gp", Gpif::read},
    {".musicxml", musicXml},
    {".xml", musicXml},
    {".mxl", MusicXml::readCompressed},
}};

bool endsWith(std::string_view name, std::string_view ending)
{
    // Without this the subtraction below would step before the start of a short name.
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

Song read(std::string_view fileName, std::string_view bytes, Library& library)
{
    const Kind* kind = kindOf(fileName);
    if (!kind)
        throw ImportFailure("is not of a kind that is imported");
    Song song = kind->read(bytes, library);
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
