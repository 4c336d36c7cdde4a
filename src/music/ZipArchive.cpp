/*
 * Unpacks one named file from archive bytes in memory. `entry` opens the archive, finds the name
 * and checks the stated sizes before it allocates anything, then reads just that many bytes and
 * tries for one more. The owning pointers close the file before the archive on every way out,
 * exceptions included.
 */
#include "music/ZipArchive.h"

#include <memory>

#include "music/ImportFailure.h"

namespace ZipArchive {
namespace {

// Entries up to this size may be packed as tightly as they like: a bomb
// needs more room than this to hurt.
constexpr std::size_t smallEntry = 1024 * 1024;

// Carries the function pointer because libzip is reached only through the loaded table. Discarding
// suits an archive that is only read, with no changes to write.
struct ArchiveCloser {
    decltype(&zip_discard) discard;
    void operator()(zip_t* archive) const { discard(archive); }
};
struct FileCloser {
    decltype(&zip_fclose) fclose;
    void operator()(zip_file_t* file) const { fclose(file); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using File = std::unique_ptr<zip_file_t, FileCloser>;

Archive open(std::string_view bytes, const ZipLibrary::Api& zip)
{
    zip_error_t error;
    zip.errorInit(&error);
    // The 0 leaves the buffer with the caller, so the bytes must outlive the archive.
    zip_source_t* source = zip.sourceBufferCreate(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        zip.errorFini(&error);
        throw ImportFailure("is not a zip archive");
    }
    zip_t* archive = zip.openFromSource(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    zip.errorFini(&error);
    if (!archive) {
        // An opened archive takes over the source; after a failed open it is still ours to free.
        zip.sourceFree(source);
        throw ImportFailure("is not a zip archive, or a damaged one");
    }
    return Archive(archive, ArchiveCloser{zip.discard});
}

void checkSizes(const zip_stat_t& stat)
{
    if (!(stat.valid & ZIP_STAT_ENCRYPTION_METHOD) || stat.encryption_method != ZIP_EM_NONE)
        throw ImportFailure("has an encrypted file in its archive (protected by a password)");
    if (!(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_COMP_SIZE))
        throw ImportFailure("has a file of unknown size in its archive");
    if (stat.size > largestEntry)
        throw ImportFailure("has a file in its archive that unpacks to more than 64 MiB");
    // Dividing avoids an overflow that multiplying the packed size could bring. An entry of
    // 2,000,000 bytes gives 10,000 and is refused when packed into fewer.
    if (stat.size > smallEntry && stat.size / largestRatio > stat.comp_size)
        throw ImportFailure("has a file in its archive that unpacks to more than 200 times its size");
}

}  // namespace

std::optional<std::string> entry(std::string_view bytes, const std::string& name, const ZipLibrary::Api& zip)
{
    const Archive archive = open(bytes, zip);
    const zip_int64_t index = zip.nameLocate(archive.get(), name.c_str(), 0);
    if (index < 0)
        return std::nullopt;
    zip_stat_t stat;
    zip.statInit(&stat);
    if (zip.statIndex(archive.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0)
        throw ImportFailure("is a damaged archive");
    checkSizes(stat);

    const File file(zip.fopenIndex(archive.get(), static_cast<zip_uint64_t>(index), 0), FileCloser{zip.fclose});
    if (!file)
        throw ImportFailure("has a file in its archive that cannot be unpacked");
    // Never more than the archive says the file holds: one byte more is a
    // damaged or hostile archive.
    std::string content(static_cast<std::size_t>(stat.size), '\0');
    std::size_t read = 0;
    // A read may return less than asked for, so it goes on until the content is full; an end
    // before that is a failure.
    while (read < content.size()) {
        const zip_int64_t got = zip.fread(file.get(), content.data() + read, content.size() - read);
        if (got <= 0)
            throw ImportFailure("has a file in its archive that cannot be unpacked");
        read += static_cast<std::size_t>(got);
    }
    char extra = 0;
    // Reading on also brings libzip to the end of the file, where it compares the checksum, so
    // damage may show only here.
    const zip_int64_t more = zip.fread(file.get(), &extra, 1);
    if (more > 0)
        throw ImportFailure("has a file in its archive larger than the archive says");
    if (more < 0)
        throw ImportFailure("has a damaged file in its archive");
    return content;
}

}  // namespace ZipArchive
