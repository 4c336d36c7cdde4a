#pragma once

#include <sys/stat.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PosixFileParts.h"
#include "seam/FileSystem.h"

// The steps of a file operation, so that a test can make any one of them fail.
enum class FileStep {
    Open,        // opening a file to read it
    Read,        // reading its bytes
    Create,      // creating the new file of a replacement or a copy, or
                 // opening a file to append to or to write into
    Unnamed,     // making that new file without a name (O_TMPFILE); where
                 // that fails, it is made under a hidden name
    Write,       // writing bytes
    Flush,       // flushing them to the disk
    Keep,        // readying the previous file to be kept under its second name
    Rename,      // renaming the new file over the old one, then the previous
                 // file to its second name
    Link,        // linking the previous file under its second name; where that
                 // fails, it is copied instead
    SyncFolder,  // flushing the folder that got a new name
    Lock,        // taking a file's lock
};

// The file system of a POSIX system, with a fault plan for tests: any
// step can be made to fail as the disk would.
class PosixFileSystem : public FileSystem {
public:
    std::string read(const std::string& path, std::size_t limit = defaultReadLimit) override;
    std::optional<std::uintmax_t> size(const std::string& path) override;
    Entry inspect(const std::string& path) override;
    bool canReplace(const std::string& path) override;
    bool canAppend(const std::string& path) override;
    std::string linkTarget(const std::string& path) override;
    bool sameFile(const std::string& first, const std::string& second) override;
    // A new file is written beside the target under a hidden name of our
    // own, flushed, the previous file readied to be kept where asked (a hard
    // link where the file system has them, else a flushed copy), the new
    // file renamed over the old, the previous one to its second name, and
    // the folder flushed. A folder under the kept name fails the
    // replacement at once.
    Written replace(const std::string& path, std::string_view content, const Replacement& how = {}) override;
    // A device is written but not flushed.
    void append(const std::string& path, std::string_view content) override;
    // The check and the creation are one step.
    bool createNew(const std::string& path, std::string_view content) override;
    // A new file of a rename is written beside the target without a name,
    // or under a hidden one; a file written in place keeps a flushed hidden
    // copy of its old bytes until it is finished.
    std::unique_ptr<GrowingFile> createGrowing(const std::string& path, Shown shown) override;
    void remove(const std::string& path) override;
    std::optional<std::string> realFolder(const std::string& folder) override;
    std::vector<std::string> namesIn(const std::string& folder) override;
    std::optional<std::int64_t> lastWritten(const std::string& path) override;
    // Its files are opened with `openat` and `O_NOFOLLOW`, locked with
    // `flock`, and made under a hidden name first, which a link puts in place.
    std::unique_ptr<PrivateFolder> openPrivateFolder(const std::string& path) override;
    // The lock is flock's, which other editors take on the same file.
    std::unique_ptr<Lock> lock(const std::string& path) override;

    // How long `lock` waits for another holder.
    std::chrono::milliseconds lockPatience{3000};

    // For tests: the `occurrence`-th time (1 or more) that `step` is reached
    // from now on, it fails as the disk would. Several faults may be planned
    // at once; each fires once. Cleared by `clearFaults`.
    void failAt(FileStep step, int occurrence = 1);
    void clearFaults();
    // For tests and benchmarks: every time `step` is reached from now on,
    // by any thread, `pause` runs first (a slow disk, or one that waits for
    // the test). Cleared by `clearFaults`.
    void pauseAt(FileStep step, std::function<void()> pause);

    // Reaches a step as a file operation does: a planned pause runs, a
    // planned fault throws Failure. For the parts made of this file system.
    void reach(FileStep step);

private:
    class Growing;

    struct Fault {
        FileStep step;
        int countdown;  // reaches of `step` until it fails
    };

    struct Pause {
        FileStep step;
        std::function<void()> pause;
    };

    // Whether a planned fault is due at this step (then it is used up).
    bool due(FileStep step);

    void writeAll(int descriptor, std::string_view content);
    void flush(int descriptor);
    void syncFolder(const std::filesystem::path& file);
    // The same without a failure: 0 once flushed, else the system's reason.
    int flushFolder(const std::filesystem::path& file);

    // The ways of `replace`, by what stands at the link's target.
    Written writeInto(const std::filesystem::path& stream, std::string_view content);
    Written replaceByRename(const std::filesystem::path& target, std::string_view content, const Replacement& how,
                            const struct stat* previous);
    Written replaceInPlace(const std::filesystem::path& target, std::string_view content, const Replacement& how);

    // The new file of a replacement beside the target, without a name
    // where the file system and the fault plan allow.
    PosixFiles::NewFile newFileBeside(const std::filesystem::path& target, std::string_view ending);
    // A flushed file of exactly `content` under a hidden name beside
    // `beside` with that ending, which the caller renames or removes.
    PosixFiles::OwnName hiddenCopy(const std::filesystem::path& beside, std::string_view content,
                                   std::string_view ending);
    // The previous file under a hidden name beside `kept`, to be renamed
    // over it once the replacement is in place; the caller removes it
    // where it is not. Linked where `mayLink`, else copied.
    PosixFiles::OwnName keepBeside(const std::filesystem::path& path, const std::filesystem::path& kept, bool mayLink);
    static PosixFiles::Descriptor lockOf(const std::filesystem::path& name);

    std::mutex planLock_;  // the private folder's files reach their steps from a thread of their own
    std::vector<Fault> faults_;
    std::vector<Pause> pauses_;
    unsigned temporaryCount_ = 0;  // makes our temporary names unique
};
