#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "seam/PrivateFolder.h"

// The editor's seam to the files, as `Terminal` is to the terminal. Every
// file the editor reads or writes goes through here. A failing step throws
// `Failure` naming its report: "*File Not Found*" for a file that cannot be
// read (missing, a folder, a pipe, a link loop), "*Bad File Format*" for one
// too large to be ours, "*Disk Error*" for every write. A file that was
// there before is always left whole. Names are taken relative to the
// current directory.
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

    // What stands under a name, links followed.
    struct Entry {
        enum class Kind {
            Missing,  // nothing yet: a new file would be made
            Regular,
            Stream,   // a pipe or a character device, written into, never replaced
            Other,    // a folder and the like, which no file takes the place of
        } kind = Kind::Missing;
        std::uintmax_t size = 0;  // of a regular file
        bool readOnly = false;    // a regular file the user may not write
    };
    // Fails where the name cannot be looked up (a link loop, say).
    virtual Entry inspect(const std::filesystem::path& path) = 0;

    // Whether `replace` and `append` could write under the name now: the
    // folder that takes the new file (the link's target's) lets a file be
    // made there, or a file or stream under the name can be written. Asked
    // before the questions of a command, so that a command that cannot
    // succeed fails before the user answers anything.
    virtual bool canReplace(const std::filesystem::path& path) = 0;
    virtual bool canAppend(const std::filesystem::path& path) = 0;

    // Whether both names are one file (links followed); false where either
    // is missing.
    virtual bool sameFile(const std::filesystem::path& first, const std::filesystem::path& second) = 0;

    struct Replacement {
        // Where given, the previous file is kept under this name, which
        // takes it only together with the new file: where it cannot be
        // kept, the replacement is undone and fails. When there was no
        // previous file, nothing is kept.
        std::optional<std::filesystem::path> keepPrevious;
    };

    // Whether the disk confirmed a file put in place. Either way the file is
    // there with its new content; unconfirmed, its folder could not be
    // flushed after the rename, so a power cut may still take it back.
    enum class Written { Confirmed, Unconfirmed };

    // Puts a file with exactly `content` in place of `path`, or creates it,
    // in one step, and flushes it and its folder before it returns: on a
    // failure at any step up to the new file taking the name, the old file
    // is as it was, no new file is left, and it throws; a folder that cannot
    // be flushed after that is no failure but an unconfirmed file. A link
    // is followed and its target replaced in the target's folder; a replaced
    // file keeps its mode, and its owner and group where the process may set
    // them. A pipe or character device is written into (not flushed). A file
    // with more than one hard link keeps them: it is written in place, with
    // a hidden copy of its old bytes beside it that puts it back on a
    // failure.
    virtual Written replace(const std::filesystem::path& path, std::string_view content, const Replacement& how = {}) = 0;

    // Adds `content` at the end of a file, creating it when missing, and
    // flushes it (and the folder of a created file). On a failure the file
    // is cut back to its old length (a file that was created is removed),
    // and it throws.
    virtual void append(const std::filesystem::path& path, std::string_view content) = 0;

    // Creates `path` with exactly `content`, flushed with its folder, but
    // only where no file of that name exists: false, with nothing changed,
    // when the name is taken. A file that appears meanwhile is never
    // replaced. On a failure the new file is removed again, and it throws.
    virtual bool createNew(const std::filesystem::path& path, std::string_view content) = 0;

    // Removes a file; a name under which there is nothing is no failure.
    virtual void remove(const std::filesystem::path& path) = 0;

    // The folder as an absolute path with every link resolved (the current
    // folder for the empty path); nothing where it does not exist (deleted).
    virtual std::optional<std::filesystem::path> realFolder(const std::filesystem::path& folder) = 0;

    // When a regular file was last written, in seconds since 1970; nothing
    // where there is none.
    virtual std::optional<std::int64_t> lastWritten(const std::filesystem::path& path) = 0;

    // Opens a folder for this user alone, creating it and every folder above
    // it that is missing (mode 0700). Throws `FolderFailure`: `NotPrivate`
    // where it is a link, belongs to another user or may be written by
    // others, and what kept it from being made otherwise.
    virtual std::unique_ptr<PrivateFolder> openPrivateFolder(const std::filesystem::path& path) = 0;

    // A file that grows while it is written, such as a recording: written
    // at any place, each write handed to the system as it is made (not
    // flushed: a recording is no file that must survive a power cut).
    class GrowingFile {
    public:
        virtual ~GrowingFile() = default;
        virtual void writeAt(std::uint64_t offset, std::string_view bytes) = 0;
    };
    // Puts a file holding `start` in place of `path` at once (through a new
    // file and a rename, so an earlier file stays whole until the new one is
    // there) and keeps it open for writing while the object lives.
    virtual std::unique_ptr<GrowingFile> createGrowing(const std::filesystem::path& path, std::string_view start) = 0;

    // An exclusive advisory lock on a file, held while the object lives.
    class Lock {
    public:
        virtual ~Lock() = default;
    };
    // Locks the file now under the name (links followed), waiting a little
    // for another program that holds it; fails where the file cannot be
    // opened or the lock is not had in time. A file renamed over the name
    // while the lock was awaited is locked in its place, so that everyone
    // who changes the file by a replacement under this lock takes turns.
    virtual std::unique_ptr<Lock> lock(const std::filesystem::path& path) = 0;
};
