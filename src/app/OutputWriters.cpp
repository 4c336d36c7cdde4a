#include "app/OutputWriters.h"

#include <cctype>

#include "music/MidiFile.h"
#include "music/TabScore.h"

namespace OutputWriters {
namespace {

std::string midiFile(const TabDocument& document, const Request& request)
{
    return MidiFile::write(document, baseName(request.name));
}

std::string musicXml(const TabDocument& document, const Request& request)
{
    return TabScore::musicXml(document, request.title, request.artist);
}

constexpr Writer writers[] = {
    {".mid", false, midiFile},
    {".midi", false, midiFile},
    {".musicxml", true, musicXml},
    {".xml", true, musicXml},
    {".wav", false, nullptr},
};

bool endsWith(std::string_view name, std::string_view ending)
{
    if (name.size() < ending.size())
        return false;
    const std::string_view end = name.substr(name.size() - ending.size());
    for (std::size_t i = 0; i < ending.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(end[i])) != ending[i])
            return false;
    return true;
}

}  // namespace

const Writer* forName(std::string_view name)
{
    for (const Writer& writer : writers)
        if (endsWith(name, writer.ending))
            return &writer;
    return nullptr;
}

std::string baseName(std::string_view name)
{
    const std::size_t slash = name.find_last_of('/');
    if (slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0)
        name = name.substr(0, dot);
    return std::string(name);
}

}  // namespace OutputWriters
