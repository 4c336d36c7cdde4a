/*
 * Finds the writer for an output name by its ending in one table, whose rows point to adapters
 * that give the MIDI, MusicXML and work-file writers a common signature.
 */
#include "app/OutputWriters.h"

#include "core/FilePaths.h"
#include "files/WorkFileFormat.h"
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

std::string workFile(const TabDocument& document, const Request& request)
{
    return WorkFileFormat::write(document, request.state);
}

// The .wav row has no function, yet forName still returns it, so a caller must test `write` before
// calling it.
constexpr Writer writers[] = {
    {".frx", false, workFile},
    {".mid", false, midiFile},
    {".midi", false, midiFile},
    {".musicxml", true, musicXml},
    {".xml", true, musicXml},
    {".wav", false, nullptr},
};

}  // namespace

const Writer* forName(std::string_view name)
{
    for (const Writer& writer : writers)
        if (FilePaths::hasEnding(name, writer.ending))
            return &writer;
    return nullptr;
}

std::string baseName(std::string_view name)
{
    const std::size_t slash = name.find_last_of('/');
    if (slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    // Sought only after the folder is cut off, so a dot in a folder's name is never taken for the
    // ending. Only the last ending goes: "a.b.mid" gives "a.b", while ".mid" stays whole.
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0)
        name = name.substr(0, dot);
    return std::string(name);
}

}  // namespace OutputWriters
