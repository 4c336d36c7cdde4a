/*
 * Builds a zip archive in a libzip memory buffer and returns its bytes, with no file on disk. The
 * entries are only registered at first; closing the archive writes them, after which the buffer is
 * read back.
 */
#include "support/ZipFixture.h"

#include <cstdio>
#include <stdexcept>

#include <zip.h>

namespace ZipFixture {

std::string archive(const std::vector<Entry>& entries)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    // The archive takes over one reference to the buffer and drops it on closing; this extra one
    // keeps the buffer readable afterwards.
    zip_source_keep(buffer);
    zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!zip)
        throw std::runtime_error("no zip archive made");
    for (const Entry& entry : entries) {
        // libzip does not copy the content here, so the entries must stay alive until zip_close.
        zip_source_t* content = zip_source_buffer(zip, entry.content.data(), entry.content.size(), 0);
        // With the overwrite flag, a repeated name replaces the earlier entry.
        const zip_int64_t index = zip_file_add(zip, entry.name.c_str(), content, ZIP_FL_OVERWRITE);
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), entry.compressed ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
        if (entry.password)
            zip_file_set_encryption(zip, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, entry.password);
    }
    if (zip_close(zip) != 0)
        throw std::runtime_error(zip_strerror(zip));
    zip_source_open(buffer);
    // The position at the end gives the size; the read then needs the position back at 0.
    zip_source_seek(buffer, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    zip_source_read(buffer, bytes.data(), static_cast<zip_uint64_t>(size));
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

}  // namespace ZipFixture
