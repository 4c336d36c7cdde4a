/*
 * Picks one SoundFont path by falling through three choices: the name given, the default file,
 * then the largest candidate. File system errors count as "not there" and are not thrown, so one
 * bad folder does not end the search.
 */
#include "sound/SoundFontLookup.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <system_error>

namespace SoundFontLookup {
namespace {

// A regular file (after links) that can be opened for reading.
bool readable(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    return ::access(path.c_str(), R_OK) == 0;
}

bool isSoundFontName(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    // Lower-cases the extension so that "Piano.SF2" counts too; the unsigned char parameter keeps
    // negative char values away from tolower, which is undefined for them.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".sf2" || extension == ".sf3";
}

}  // namespace

std::vector<std::filesystem::path> usualFolders()
{
    return {"/usr/share/sounds/sf2", "/usr/share/soundfonts"};
}

std::optional<std::filesystem::path> find(const std::optional<std::string>& given,
                                          const std::vector<std::filesystem::path>& folders)
{
    if (given && !given->empty()) {
        if (readable(*given))
            return std::filesystem::path(*given);
        return std::nullopt;
    }
    for (const auto& folder : folders)
        if (readable(folder / "default-GM.sf2"))
            return folder / "default-GM.sf2";
    std::optional<std::filesystem::path> largest;
    std::uintmax_t largestSize = 0;
    for (const auto& folder : folders) {
        std::error_code error;
        // A folder that cannot be opened sets the error and the loop body never runs; a failing
        // increment ends this folder only, and the next is still searched.
        for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error)) {
            const auto& path = entry->path();
            if (!isSoundFontName(path) || !readable(path))
                continue;
            std::error_code sizeError;
            const auto size = std::filesystem::file_size(path, sizeError);
            // Equal sizes keep the earlier find: of 6, 140 and 140 MB the second stays.
            if (!sizeError && (!largest || size > largestSize)) {
                largest = path;
                largestSize = size;
            }
        }
    }
    return largest;
}

}  // namespace SoundFontLookup
