#include "sound/FluidSynthApi.h"

#include <dlfcn.h>

namespace FluidSynth {
namespace {

void* open(const char* name)
{
    // Never unloaded: its audio threads and the libraries under it do not
    // survive being taken out of the process.
    return dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
}

template <typename Function>
bool find(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Nothing of the library reaches the terminal: what fails is told by what
// the calls give back.
void quiet(int, const char*, void*) {}

}  // namespace

std::optional<Api> load(const char* libraryName)
{
    void* library = nullptr;
    if (libraryName) {
        library = open(libraryName);
    } else {
        for (const char* name : libraryNames)
            if ((library = open(name)))
                break;
    }
    if (!library)
        return std::nullopt;
    Api api;
#define FRETLY_FLUIDSYNTH_FIND(field, function) find(library, #function, api.field) &&
    const bool complete = FRETLY_FLUIDSYNTH_FUNCTIONS(FRETLY_FLUIDSYNTH_FIND) true;
#undef FRETLY_FLUIDSYNTH_FIND
    if (!complete)
        return std::nullopt;
    for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
        api.setLogFunction(level, quiet, nullptr);
    return api;
}

}  // namespace FluidSynth
