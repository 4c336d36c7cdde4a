#pragma once

#include <filesystem>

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

private:
    std::filesystem::path previous_;
    TempFolder folder_;
};
