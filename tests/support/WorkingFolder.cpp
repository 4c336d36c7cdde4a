/*
 * Moves the process into a temporary copy of a folder and back again, with helpers to list, read
 * and write files. The current folder belongs to the whole process, so relative paths everywhere
 * follow it while the object lives.
 */
#include "support/WorkingFolder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

WorkingFolder::WorkingFolder(const fs::path& contents) : previous_(fs::current_path())
{
    // Copying comes before the move, so a relative `contents` is still resolved against the
    // previous folder.
    if (fs::is_directory(contents))
        fs::copy(contents, folder_.path(), fs::copy_options::recursive);
    fs::current_path(folder_.path());
}

WorkingFolder::~WorkingFolder()
{
    std::error_code ignored;
    // This body runs before folder_ is destroyed, so the process has normally left the folder when
    // it is removed.
    fs::current_path(previous_, ignored);
}

std::string WorkingFolder::listing() const
{
    return listingOf(path());
}

std::string listingOf(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order.
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& name : names)
        text += name + "\n";
    return text;
}

std::string fileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("no file " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void putFile(const fs::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}
