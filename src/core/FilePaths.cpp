/*
 * Takes apart and joins file names as plain text, without asking the file system whether anything
 * exists.
 */
#include "core/FilePaths.h"

#include <cctype>

namespace FilePaths {

std::string joined(std::string_view folder, std::string_view name)
{
    if (folder.empty())
        return std::string(name);
    std::string path(folder);
    // A folder that already ends in "/" gets no second one.
    if (path.back() != '/')
        path += '/';
    return path + std::string(name);
}

std::string folderOf(std::string_view path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string_view::npos)
        return ".";
    // For "/song.frx" the part before the slash is empty, so the root is named outright.
    return slash == 0 ? "/" : std::string(path.substr(0, slash));
}

std::string fileNameOf(std::string_view path)
{
    const std::size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool hasFolder(std::string_view path)
{
    return path.find('/') != std::string_view::npos;
}

bool hasEnding(std::string_view name, std::string_view ending)
{
    if (name.size() < ending.size())
        return false;
    const std::string_view end = name.substr(name.size() - ending.size());
    // Only the name is lowered, so a capital in the ending never matches. The cast keeps negative
    // char values out of tolower.
    for (std::size_t i = 0; i < ending.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(end[i])) != ending[i])
            return false;
    return true;
}

}  // namespace FilePaths
