#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The editor's seam to the files, as `Terminal` is to the terminal. Every
// file the editor reads or writes goes through here. A failing step throws
// `Failure`; a file that was there before is always left whole. Names are
// taken relative to the current directory.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Files larger than this are not data files of ours: reading one fails
    // instead of filling memory.
    static constexpr std::size_t defaultReadLimit = 16 * 1024 * 1024;

    // The whole content of a regular file. Fails when it is missing, is no
    // regular file (a folder, say), cannot be read or is larger than `limit`.
    // A pipe or device is never waited on.
    virtual std::string read(const std::filesystem::path& path, std::size_t limit = defaultReadLimit) = 0;

    // The length of a regular file; nothing when there is none of that name.
    // Fails for a name that exists but is no regular file.
    virtual std::optional<std::uintmax_t> size(const std::filesystem::path& path) = 0;

    struct Replacement {
        // The new file is written under this name, which must lie in the
        // same folder (an earlier file or link of that name is removed
        // first, a link never written through); empty: a unique hidden name
        // of our own that cannot meet a user's file.
        std::filesystem::path temporary;
        // Where given, the previous file is kept under this name, which
        // takes it only once the new file is in place: a failure before
        // leaves an earlier file of that name as well. When there was no
        // previous file, nothing is kept.
        std::optional<std::filesystem::path> keepPrevious;
    };

    // Puts a file with exactly `content` in place of `path`, or creates it,
    // in one step: on a failure at any step the old file is as it was, no
    // new file is left, and it throws. A replaced file keeps its
    // permissions.
    virtual void replace(const std::filesystem::path& path, std::string_view content, const Replacement& how = {}) = 0;

    // Adds `content` at the end of a file, creating it when missing. On a
    // failure the file is cut back to its old length (a file that was
    // created is removed), and it throws.
    virtual void append(const std::filesystem::path& path, std::string_view content) = 0;

    // Creates `path` with exactly `content`, flushed, but only where no file
    // of that name exists: false, with nothing changed, when the name is
    // taken. A file that appears meanwhile is never replaced. On a failure
    // the new file is removed again, and it throws.
    virtual bool createNew(const std::filesystem::path& path, std::string_view content) = 0;
};
