#include "sound/FluidSynthApi.h"

#include "seam/Library.h"

namespace FluidSynth {
namespace {

template <typename Function>
bool find(Library& library, void* opened, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(library.find(opened, name));
    return function != nullptr;
}

}  // namespace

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
#define FRETLY_FLUIDSYNTH_FIND(field, function) find(library, opened, #function, api.field) &&
    const bool complete = FRETLY_FLUIDSYNTH_FUNCTIONS(FRETLY_FLUIDSYNTH_FIND) true;
#undef FRETLY_FLUIDSYNTH_FIND
    if (!complete)
        return std::nullopt;
    return api;
}

}  // namespace FluidSynth
