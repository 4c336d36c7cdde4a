/*
 * Chooses a SoundFont by preference, asking the file system of each candidate whether it is a
 * regular file that can be read. A name given settles the matter alone; otherwise the folders are
 * gone through twice, first for one fixed name, then by size. The contents are not checked here,
 * so a damaged file can be chosen and fails only on loading.
 */
#include "sound/SoundFontLookup.h"

#include "core/Failure.h"
#include "core/FilePaths.h"
#include "seam/FileSystem.h"

namespace SoundFontLookup {
namespace {

// The size of a regular file (after links) that can be opened for reading.
std::optional<std::uintmax_t> readableSize(FileSystem& files, const std::string& path)
{
    try {
        const FileSystem::Entry entry = files.inspect(path);
        if (entry.kind == FileSystem::Entry::Kind::Regular && entry.readable)
            return entry.size;
    } catch (const Failure&) {
        // A name that cannot be looked up (a link loop) is no SoundFont.
    }
    return std::nullopt;
}

bool isSoundFontName(const std::string& name)
{
    return FilePaths::hasEnding(name, ".sf2") || FilePaths::hasEnding(name, ".sf3");
}

}  // namespace

std::vector<std::string> usualFolders()
{
    return {"/usr/share/sounds/sf2", "/usr/share/soundfonts"};
}

std::optional<std::string> find(FileSystem& files, const std::optional<std::string>& given,
                                const std::vector<std::string>& folders)
{
    if (given && !given->empty()) {
        if (readableSize(files, *given))
            return *given;
        // The folders are not tried instead: a wrong name given ends the search.
        return std::nullopt;
    }
    // This pass covers every folder before sizes count, so the default in the second folder beats
    // a larger file in the first.
    for (const auto& folder : folders)
        if (const std::string path = FilePaths::joined(folder, "default-GM.sf2"); readableSize(files, path))
            return path;
    std::optional<std::string> largest;
    std::uintmax_t largestSize = 0;
    for (const auto& folder : folders)
        for (const std::string& name : files.namesIn(folder)) {
            const std::string path = FilePaths::joined(folder, name);
            const auto size = isSoundFontName(name) ? readableSize(files, path) : std::nullopt;
            // Of equal sizes the first met stays; `!largest` lets even an empty file be the first.
            if (size && (!largest || *size > largestSize)) {
                largest = path;
                largestSize = *size;
            }
        }
    return largest;
}

}  // namespace SoundFontLookup
