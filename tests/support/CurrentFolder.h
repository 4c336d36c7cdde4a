#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "support/WorkingFolder.h"

// An empty working folder (current while the object lives) with the means
// to put files into it and read them back byte for byte.
class CurrentFolder {
public:
    // Holding the files given, each a name and its bytes.
    explicit CurrentFolder(std::initializer_list<std::pair<std::string, std::string>> files = {});
    // A test may have taken the right to write away; it is given back so
    // that the folder can go.
    ~CurrentFolder();
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

    const std::filesystem::path& path() const { return folder_.path(); }

    // Writes a file of exactly these bytes.
    void write(const std::string& name, std::string_view bytes) const;
    // The file's bytes; nothing when there is no such file.
    std::optional<std::string> read(const std::string& name) const;

private:
    WorkingFolder folder_;
};

// A data file that comes with the program.
std::string shippedDataFile(const std::string& name);
