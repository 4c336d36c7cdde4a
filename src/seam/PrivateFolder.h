#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What keeps a private folder, or a file in it, from being used.
enum class FolderTrouble {
    NotPrivate,  // it belongs to another user, others may write it, or it is a link
    NotAFolder,  // a file stands where it should be
    ReadOnly,    // it cannot be made or written: no permission, a read-only disk
    Full,        // no room left on the disk
    Failed,      // any other failure of the system
};

// Thrown by every operation of a private folder and its files that fails.
struct FolderFailure {
    FolderTrouble trouble;
};

// A file of a private folder that this process holds locked (an exclusive
// `flock`) for as long as the object lives, so that another process asking
// for it learns that it is in use. It is reached through the open folder by
// its name alone.
class HeldFile {
public:
    virtual ~HeldFile() = default;

    // Its name in the folder.
    virtual const std::string& name() const = 0;

    // Its whole content, at most `limit` bytes; a longer file fails.
    virtual std::string read(std::size_t limit) = 0;

    // Whether its name still stands for this very file and it holds exactly
    // what was written through here: false once it was removed, replaced or
    // changed by someone else.
    virtual bool intact() = 0;

    // Adds the bytes at its end and flushes them; on a failure it is cut
    // back to what it held.
    virtual void append(std::string_view bytes) = 0;

    // Puts a new file of exactly `content` in its place in one step (a new
    // locked file renamed over the name), so that a failure leaves the old
    // one whole; this object then holds the new file.
    virtual void rewrite(std::string_view content) = 0;

    // Removes its name where the name still stands for this file; the lock
    // stays until the object goes.
    virtual void remove() = 0;
};

// A folder of this user's own that no one else may write, kept open: its
// files are reached through the open folder, and no link in it is ever
// followed, so that nothing planted there is written through.
class PrivateFolder {
public:
    virtual ~PrivateFolder() = default;

    // The names of its entries.
    virtual std::vector<std::string> names() = 0;

    // A regular file of the folder, opened and locked; nothing where the
    // name holds nothing, a link or no regular file, or where another
    // process holds the file's lock (`heldElsewhere` then says so).
    virtual std::unique_ptr<HeldFile> take(const std::string& name, bool& heldElsewhere) = 0;

    // A new file of exactly `content` under the name, flushed and locked
    // before the name shows it; nothing, with the folder as it was, when
    // the name is taken.
    virtual std::unique_ptr<HeldFile> create(const std::string& name, std::string_view content) = 0;

    // Removes the hidden files that a process ended while it made a file
    // here (their names begin with a dot) and that are older than `seconds`
    // and held by no one.
    virtual void removeLeftovers(std::int64_t seconds) = 0;
};
