#include "app/OutputWriters.h"

#include <cctype>

#include "files/WorkFileFormat.h"
#include "music/MidiFile.h"
#include "music/TabScore.h"
#include "sound/WavRender.h"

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

std::string wavFile(const TabDocument& document, const Request&)
{
    return WavRender::file(document);
}

std::string workFile(const TabDocument& document, const Request& request)
{
    return WorkFileFormat::write(document, request.state);
}

constexpr Writer writers[] = {
    {".frx", false, workFile, nullptr},
    {".mid", false, midiFile, nullptr},
    {".midi", false, midiFile, nullptr},
    {".musicxml", true, musicXml, nullptr},
    {".xml", true, musicXml, nullptr},
    {".wav", false, wavFile, WavRender::missing},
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
