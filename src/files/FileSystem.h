#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The steps of a file operation, so that a test can make any one of them fail.
enum class FileStep {
    Open,    // opening a file to read it
    Read,    // reading its bytes
    Create,  // creating the new file of a replacement, or opening a file to append
    Write,   // writing bytes
    Flush,   // flushing them to the disk
    Keep,    // readying the previous file to be kept under its second name
    Rename,  // renaming the new file over the old one, then the previous
             // file to its second name
    Link,    // linking the previous file under its second name; where that
             // fails, it is copied instead
};

// Every file the editor reads or writes goes through here. A failing step
// throws `Failure`; a file that was there before is always left whole.
// Names are taken relative to the current directory.
class FileSystem {
public:
    // Files larger than this are not data files of ours: reading one fails
    // instead of filling memory.
    static constexpr std::size_t defaultReadLimit = 16 * 1024 * 1024;

    // The whole content of a regular file. Fails when it is missing, is no
    // regular file (a folder, say), cannot be read or is larger than `limit`.
    // It never holds more than `limit` + 1 bytes: the one beyond tells that
    // the file is too large. A pipe or device is never waited on.
    std::string read(const std::filesystem::path& path, std::size_t limit = defaultReadLimit);

    // The length of a regular file; nothing when there is none of that name.
    // Fails for a name that exists but is no regular file.
    std::optional<std::uintmax_t> size(const std::filesystem::path& path);

    struct Replacement {
        // The new file is written under this name, which must lie in the
        // same folder (an earlier file or link of that name is removed
        // first, a link never written through); empty: a unique hidden name
        // of our own that cannot meet a user's file.
        std::filesystem::path temporary;
        // Where given, the previous file is kept under this name (a hard
        // link where the file system has them, else a copy written the same
        // safe way), which takes it only once the new file is in place: a
        // failure before leaves an earlier file of that name as well. A
        // folder under that name fails the replacement at once; a name that
        // refuses it all the same keeps what it held, and the replacement
        // stands. When there was no previous file, nothing is kept.
        std::optional<std::filesystem::path> keepPrevious;
    };

    // Puts a file with exactly `content` in place of `path`, or creates it:
    // writes the new file, flushes it, readies the previous one to be kept
    // where asked, and renames the new file over the old in one step. On a
    // failure at any step the old file is as it was, the new one is
    // removed, and it throws.
    // A replaced file keeps its permissions.
    void replace(const std::filesystem::path& path, std::string_view content, const Replacement& how = {});

    // Adds `content` at the end of a file, creating it when missing. On a
    // failure the file is cut back to its old length (a file that was created
    // is removed), and it throws. A device is written but not flushed.
    void append(const std::filesystem::path& path, std::string_view content);

    // Creates `path` with exactly `content`, flushed, but only where no file
    // of that name exists: false, with nothing changed, when the name is
    // taken. The check and the creation are one step, so a file that
    // appears meanwhile is never replaced. On a failure the new file is
    // removed again, and it throws.
    bool createNew(const std::filesystem::path& path, std::string_view content);

    // Removes a file; a name under which there is nothing is no failure.
    void remove(const std::filesystem::path& path);

    // Creates the folder and every folder above it that is missing, each
    // readable by its owner only (mode 0700); a folder already there is
    // left as it is. Fails when it cannot be made.
    void makePrivateFolder(const std::filesystem::path& path);

    // The names of the entries of a folder; none when it cannot be read.
    std::vector<std::string> namesIn(const std::filesystem::path& folder);

    // For tests: the `occurrence`-th time (1 or more) that `step` is reached
    // from now on, it fails as the disk would. Several faults may be planned
    // at once; each fires once. Cleared by `clearFaults`.
    void failAt(FileStep step, int occurrence = 1);
    void clearFaults();

private:
    struct Fault {
        FileStep step;
        int countdown;  // reaches of `step` until it fails
    };

    // Whether a planned fault is due at this step (then it is used up).
    bool due(FileStep step);
    // Throws Failure when a planned fault is due at this step.
    void reach(FileStep step);

    void writeAll(int descriptor, std::string_view content);
    void flush(int descriptor);
    // The previous file under a hidden name beside `kept`, to be renamed
    // over it once the replacement is in place; the caller removes it
    // where it is not.
    std::filesystem::path keepBeside(const std::filesystem::path& path, const std::filesystem::path& kept);

    std::vector<Fault> faults_;
    unsigned temporaryCount_ = 0;  // makes our temporary names unique
};
