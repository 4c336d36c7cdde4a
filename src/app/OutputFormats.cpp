/*
 * Picks the writer for an output file by the end of its name. The table is searched in order, and
 * a name that no row matches gives a null pointer, which stands for a plain-text tab.
 */
#include "app/OutputFormats.h"

#include <algorithm>
#include <cctype>

#include "music/TabScore.h"

namespace OutputFormats {
namespace {

std::string musicXml(const TabDocument& document, const TabOutput::Heading& heading)
{
    return TabScore::musicXml(document, heading.title, heading.artist);
}

constexpr Format formats[] = {
    {{".musicxml", ".xml"}, true, musicXml},
};

bool endsWith(std::string_view name, std::string_view ending)
{
    // Only the name's letters are lowered, so the endings in the table must be lower case.
    return name.size() >= ending.size() &&
           std::equal(ending.begin(), ending.end(), name.end() - static_cast<std::ptrdiff_t>(ending.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

const Format* forName(std::string_view name)
{
    // An unused place among a format's endings is empty and would match every name, so it is
    // passed over.
    for (const Format& format : formats)
        for (std::string_view ending : format.endings)
            if (!ending.empty() && endsWith(name, ending))
                return &format;
    return nullptr;
}

}  // namespace OutputFormats
