#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "support/TempFolder.h"

// A fresh temporary folder that is the current folder while the object
// lives, holding copies of everything in `contents` (when that folder
// exists). Afterwards the previous current folder is back and the temporary
// one is gone with all that was written into it.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::filesystem::path& contents);
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    const std::filesystem::path& path() const { return folder_.path(); }

    // The names in the folder, sorted, one per line: to see that no stray
    // file was left.
    std::string listing() const;

private:
    std::filesystem::path previous_;
    TempFolder folder_;
};

// The names in a folder, sorted, one per line.
std::string listingOf(const std::filesystem::path& folder);

// Whole files, byte for byte.
std::string fileBytes(const std::filesystem::path& path);
void putFile(const std::filesystem::path& path, std::string_view bytes);
