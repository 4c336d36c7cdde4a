#pragma once

#include <string>
#include <string_view>

#include "core/EditorState.h"
#include "core/TabDocument.h"

// Which writer a name given to "o" or to --export asks for, by its ending:
// one row a kind of file. A name that ends in none of them is an ASCII tab.
namespace OutputWriters {

// What a writer is given besides the tab.
struct Request {
    std::string name;    // the file written
    std::string title;   // where the writer asks for them
    std::string artist;
    EditorState state;   // the view, the cursor and the options, for a work file
};

using Write = std::string (*)(const TabDocument& document, const Request& request);

struct Writer {
    std::string_view ending;  // lower case, with its dot: ".mid"
    bool asksHeading;         // "o" asks the song title and artist first
    // The whole file as one text; every staff up to the last one in use.
    // None for the WAV file, the tab as sound, which the synthesizer
    // renders into the file as it is made (sound/WavOutput).
    Write write;
};

// The writer whose ending the name has, in any case; nothing for an ASCII
// tab.
const Writer* forName(std::string_view name);

// The file's own name without its folder and its ending: "song" for
// "tabs/song.mid".
std::string baseName(std::string_view name);

}  // namespace OutputWriters
