#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "support/TempFolder.h"

// A fresh temporary folder that is the current directory for as long as the
// object lives, so that the editor's files land in it; afterwards the old
// current directory is back and the folder gone.
class WorkingFolder {
public:
    WorkingFolder();
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    // The names in the folder, sorted, one per line: to see that no stray
    // file was left.
    std::string listing() const;

private:
    std::filesystem::path previous_;
    TempFolder folder_;
};

// Whole files, byte for byte.
std::string fileBytes(const std::filesystem::path& path);
void putFile(const std::filesystem::path& path, std::string_view bytes);
