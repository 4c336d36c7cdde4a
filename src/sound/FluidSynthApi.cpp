/*
 * Opens the synthesizer library, by the given name or else the first listed name that loads, and
 * fills a table of its function pointers.
 */
#include "sound/FluidSynthApi.h"

#include "seam/Library.h"

namespace FluidSynth {

std::optional<Api> load(Library& library, const std::optional<std::string>& fileName)
{
    void* opened = nullptr;
    if (fileName) {
        opened = library.open(*fileName);
    } else {
        for (const char* name : libraryNames)
            if ((opened = library.open(name)))
                break;
    }
    if (!opened)
        return std::nullopt;
    Api api;
#define FRETLY_FLUIDSYNTH_FIND(field, function) findFunction(library, opened, #function, api.field) &&
    // Expands to one lookup per function joined by &&, so the first missing one ends the search;
    // the final true closes the chain.
    const bool complete = FRETLY_FLUIDSYNTH_FUNCTIONS(FRETLY_FLUIDSYNTH_FIND) true;
#undef FRETLY_FLUIDSYNTH_FIND
    if (!complete)
        return std::nullopt;
    return api;
}

}  // namespace FluidSynth
