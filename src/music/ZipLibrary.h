#pragma once

#include <zip.h>

#include "seam/Library.h"

// The few functions of libzip's C interface that Fretly calls, found
// through the `Library` seam the first time a zip archive is read: linked
// into the program, libzip and the libraries under it (libcrypto among
// them) would be loaded at every start, which costs some 1.7 MB of memory.
namespace ZipLibrary {

struct Api {
    decltype(&zip_error_init) errorInit;
    decltype(&zip_error_fini) errorFini;
    decltype(&zip_source_buffer_create) sourceBufferCreate;
    decltype(&zip_source_free) sourceFree;
    decltype(&zip_open_from_source) openFromSource;
    decltype(&zip_discard) discard;
    decltype(&zip_name_locate) nameLocate;
    decltype(&zip_stat_init) statInit;
    decltype(&zip_stat_index) statIndex;
    decltype(&zip_fopen_index) fopenIndex;
    decltype(&zip_fread) fread;
    decltype(&zip_fclose) fclose;
};

// The library's functions. Throws ImportFailure when the library or one of
// them cannot be found.
Api load(Library& library);

// The library's file names tried, in order.
inline constexpr const char* libraryNames[] = {"libzip.so.4", "libzip.so.5", "libzip.so"};

}  // namespace ZipLibrary
