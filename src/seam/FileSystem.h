#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "seam/PrivateFolder.h"

// The editor's seam to the files, as `Terminal` is to the terminal. Every
// file the editor reads or writes goes through here. A failing step throws
// `Failure` naming its report: "*File Not Found*" for a file that cannot be
// read (missing, a folder, a pipe, a link loop), "*Bad File Format*" for one
// too large to be ours, "*Disk Error*" for every write. A file that was
// there before is always left whole. Names are taken relative to the
// current directory (core/FilePaths joins and parts them).
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Files larger than this are not data files of ours: reading one fails
    // instead of filling memory.
    static constexpr std::size_t defaultReadLimit = 16 * 1024 * 1024;

    // The whole content of a regular file. Fails when it is missing, is no
    // regular file (a folder, say), cannot be read or is larger than `limit`.
    // A pipe or device is never waited on.
    virtual std::string read(const std::string& path, std::size_t limit = defaultReadLimit) = 0;

    // The length of a regular file; nothing when there is none of that name.
    // Fails for a name that exists but is no regular file.
    virtual std::optional<std::uintmax_t> size(const std::string& path) = 0;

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
        bool readable = false;    // a regular file the user may read
    };
    // Fails where the name cannot be looked up (a link loop, say).
    virtual Entry inspect(const std::string& path) = 0;

    // Whether `replace` and `append` could write under the name now: the
    // folder that takes the new file (the link's target's) lets a file be
    // made there, or a file or stream under the name can be written. Asked
    // before the questions of a command, so that a command that cannot
    // succeed fails before the user answers anything.
    virtual bool canReplace(const std::string& path) = 0;
    virtual bool canAppend(const std::string& path) = 0;

    // The name a chain of symbolic links ends at, whether or not anything
    // is there; the name itself where it is no link. Fails on a loop.
    virtual std::string linkTarget(const std::string& path) = 0;

    // Whether both names are one file (links followed); false where either
    // is missing.
    virtual bool sameFile(const std::string& first, const std::string& second) = 0;

    struct Replacement {
        // Where given, the previous file is kept under this name, which
        // takes it only together with the new file: where it cannot be
        // kept, the replacement is undone and fails. When there was no
        // previous file, nothing is kept.
        std::optional<std::string> keepPrevious;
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
    virtual Written replace(const std::string& path, std::string_view content, const Replacement& how = {}) = 0;

    // Adds `content` at the end of a file, creating it when missing, and
    // flushes it (and the folder of a created file). On a failure the file
    // is cut back to its old length (a file that was created is removed),
    // and it throws.
    virtual void append(const std::string& path, std::string_view content) = 0;

    // Creates `path` with exactly `content`, flushed with its folder, but
    // only where no file of that name exists: false, with nothing changed,
    // when the name is taken. A file that appears meanwhile is never
    // replaced. On a failure the new file is removed again, and it throws.
    virtual bool createNew(const std::string& path, std::string_view content) = 0;

    // Removes a file; a name under which there is nothing is no failure.
    virtual void remove(const std::string& path) = 0;

    // The folder as an absolute path with every link resolved (the current
    // folder for the empty path); nothing where it does not exist (deleted).
    virtual std::optional<std::string> realFolder(const std::string& folder) = 0;

    // The names of the entries of a folder; none when it cannot be read.
    virtual std::vector<std::string> namesIn(const std::string& folder) = 0;

    // When a regular file was last written, in seconds since 1970; nothing
    // where there is none.
    virtual std::optional<std::int64_t> lastWritten(const std::string& path) = 0;

    // Opens a folder for this user alone, creating it and every folder above
    // it that is missing (mode 0700). Throws `FolderFailure`: `NotPrivate`
    // where it is a link, belongs to another user or may be written by
    // others, and what kept it from being made otherwise.
    virtual std::unique_ptr<PrivateFolder> openPrivateFolder(const std::string& path) = 0;

    // A file made piece by piece as it is written: a recording, or a WAV
    // file as it is rendered. The name is taken as `replace` takes it: a
    // link is followed, a pipe or character device is written into as the
    // pieces come (never replaced), a file with several hard links is
    // written in place, and nothing else but a regular file is replaced.
    class GrowingFile {
    public:
        // Without `finish`, a file not yet in place goes and what stood
        // under the name is as it was (a file written in place gets its
        // old bytes back); a file already in place stays as it is.
        virtual ~GrowingFile() = default;
        // Whether the pieces go into a pipe or device, where no byte is
        // written twice.
        virtual bool isStream() const = 0;
        // Adds bytes at the end; each write is handed to the system as it is
        // made.
        virtual void append(std::string_view bytes) = 0;
        // Writes bytes again from `offset` (a header brought up to date);
        // nothing for a stream.
        virtual void rewrite(std::uint64_t offset, std::string_view bytes) = 0;
        // Flushes the file and puts it in place where it is not yet, then
        // flushes its folder; as for `replace`, a folder that cannot be
        // flushed once the file is in place is an unconfirmed file.
        virtual Written finish() = 0;
    };
    enum class Shown {
        AtOnce,        // the file takes the name with its first bytes (a recording)
        WhenFinished,  // only at `finish`, so that a cancel leaves no trace
    };
    // Fails, with nothing changed, where the name holds a folder or the
    // new file cannot be made.
    virtual std::unique_ptr<GrowingFile> createGrowing(const std::string& path, Shown shown) = 0;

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
    virtual std::unique_ptr<Lock> lock(const std::string& path) = 0;
};
