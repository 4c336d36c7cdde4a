/*
 * Opens the first libzip that one of the known file names yields and fills the function table from
 * it, all or nothing: a caller gets a complete table or an ImportFailure.
 */
#include "music/ZipLibrary.h"

#include "music/ImportFailure.h"

namespace ZipLibrary {

Api load(Library& library)
{
    void* handle = nullptr;
    for (const char* name : libraryNames)
        if ((handle = library.open(name)))
            break;
    Api api{};
    // The chain stops at the first function not found, and a null handle keeps the lookups from
    // being tried at all.
    const bool complete =
        handle && findFunction(library, handle, "zip_error_init", api.errorInit) &&
        findFunction(library, handle, "zip_error_fini", api.errorFini) &&
        findFunction(library, handle, "zip_source_buffer_create", api.sourceBufferCreate) &&
        findFunction(library, handle, "zip_source_free", api.sourceFree) &&
        findFunction(library, handle, "zip_open_from_source", api.openFromSource) &&
        findFunction(library, handle, "zip_discard", api.discard) &&
        findFunction(library, handle, "zip_name_locate", api.nameLocate) &&
        findFunction(library, handle, "zip_stat_init", api.statInit) &&
        findFunction(library, handle, "zip_stat_index", api.statIndex) &&
        findFunction(library, handle, "zip_fopen_index", api.fopenIndex) && findFunction(library, handle, "zip_fread", api.fread) &&
        findFunction(library, handle, "zip_fclose", api.fclose);
    if (!complete)
        throw ImportFailure("needs libzip to be read (Debian: apt-get install libzip4)");
    // The handle is left open, since the pointers are valid only while the library stays loaded.
    return api;
}

}  // namespace ZipLibrary
