#include "music/ZipLibrary.h"

#include "music/ImportFailure.h"

namespace ZipLibrary {
namespace {

template <typename Function>
bool find(Library& library, void* handle, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(library.find(handle, name));
    return function != nullptr;
}

}  // namespace

Api load(Library& library)
{
    void* handle = nullptr;
    for (const char* name : libraryNames)
        if ((handle = library.open(name)))
            break;
    Api api{};
    const bool complete =
        handle && find(library, handle, "zip_error_init", api.errorInit) &&
        find(library, handle, "zip_error_fini", api.errorFini) &&
        find(library, handle, "zip_source_buffer_create", api.sourceBufferCreate) &&
        find(library, handle, "zip_source_free", api.sourceFree) &&
        find(library, handle, "zip_open_from_source", api.openFromSource) &&
        find(library, handle, "zip_discard", api.discard) &&
        find(library, handle, "zip_name_locate", api.nameLocate) &&
        find(library, handle, "zip_stat_init", api.statInit) &&
        find(library, handle, "zip_stat_index", api.statIndex) &&
        find(library, handle, "zip_fopen_index", api.fopenIndex) && find(library, handle, "zip_fread", api.fread) &&
        find(library, handle, "zip_fclose", api.fclose);
    if (!complete)
        throw ImportFailure("needs libzip to be read (Debian: apt-get install libzip4)");
    return api;
}

}  // namespace ZipLibrary
