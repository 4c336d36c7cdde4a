#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// A fresh temporary folder that is the current directory for as long as the
// object lives, as the editor's files are taken relative to it. Afterwards
// the previous directory is current again and the folder is removed.
class CurrentFolder {
public:
    CurrentFolder();
    ~CurrentFolder();
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes a file of exactly these bytes.
    void write(const std::string& name, std::string_view bytes) const;
    // The file's bytes; nothing when there is no such file.
    std::optional<std::string> read(const std::string& name) const;

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// The data files that come with the program.
std::string shippedDataFile(const std::string& name);
