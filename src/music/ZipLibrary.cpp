#include "music/ZipLibrary.h"

#include <dlfcn.h>

#include <optional>

#include "music/ImportFailure.h"

namespace ZipLibrary {
namespace {

template <typename Function>
bool find(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

std::optional<Api> load()
{
    void* library = nullptr;
    for (const char* name : libraryNames)
        if ((library = dlopen(name, RTLD_NOW | RTLD_LOCAL)))
            break;
    if (!library)
        return std::nullopt;
    Api api{};
    const bool complete = find(library, "zip_error_init", api.errorInit) &&
                          find(library, "zip_error_fini", api.errorFini) &&
                          find(library, "zip_source_buffer_create", api.sourceBufferCreate) &&
                          find(library, "zip_source_free", api.sourceFree) &&
                          find(library, "zip_open_from_source", api.openFromSource) &&
                          find(library, "zip_discard", api.discard) &&
                          find(library, "zip_name_locate", api.nameLocate) &&
                          find(library, "zip_stat_init", api.statInit) &&
                          find(library, "zip_stat_index", api.statIndex) &&
                          find(library, "zip_fopen_index", api.fopenIndex) &&
                          find(library, "zip_fread", api.fread) && find(library, "zip_fclose", api.fclose);
    if (!complete)
        return std::nullopt;
    return api;
}

}  // namespace

const Api& api()
{
    // Loaded once and kept: a later archive finds it at once.
    static const std::optional<Api> loaded = load();
    if (!loaded)
        throw ImportFailure("needs libzip to be read (Debian: apt-get install libzip4)");
    return *loaded;
}

}  // namespace ZipLibrary
