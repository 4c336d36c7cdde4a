#pragma once

#include <filesystem>
#include <string_view>

// A fresh temporary folder that is the current directory for as long as the
// object lives, so that the editor's data files can be put in and looked at.
// The folder goes with all it holds; the earlier current directory comes back.
class WorkingFolder {
public:
    WorkingFolder();
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes a file of the folder with exactly these bytes.
    void write(const std::filesystem::path& name, std::string_view content) const;
    // Copies a data file that comes with the program (data/) into the folder.
    void copyShipped(const std::filesystem::path& name) const;

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};
