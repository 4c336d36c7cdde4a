#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "seam/FileSystem.h"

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

// The file system of a POSIX system, with a fault plan for tests: any
// step can be made to fail as the disk would.
class PosixFileSystem : public FileSystem {
public:
    std::string read(const std::filesystem::path& path, std::size_t limit = defaultReadLimit) override;
    std::optional<std::uintmax_t> size(const std::filesystem::path& path) override;
    // Writes the new file, flushes it, readies the previous one to be kept
    // where asked (a hard link where the file system has them, else a copy
    // written the same safe way), and renames the new file over the old. A
    // folder under the kept name fails the replacement at once; a name that
    // refuses it all the same keeps what it held, and the replacement
    // stands.
    void replace(const std::filesystem::path& path, std::string_view content, const Replacement& how = {}) override;
    // A device is written but not flushed.
    void append(const std::filesystem::path& path, std::string_view content) override;
    // The check and the creation are one step.
    bool createNew(const std::filesystem::path& path, std::string_view content) override;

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
