#include "files/DataFiles.h"

#include <system_error>

namespace fs = std::filesystem;

namespace DataFiles {

// FRETLY_DATA_FROM_PROGRAM is the installed data folder relative to the
// installed program's folder, "../share/fretly" for the usual layout; it is
// set in CMakeLists.txt.
std::optional<fs::path> installedFolder()
{
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return std::nullopt;
    const fs::path folder = (program.parent_path() / FRETLY_DATA_FROM_PROGRAM).lexically_normal();
    if (!fs::is_directory(folder, error))
        return std::nullopt;
    return folder;
}

fs::path pathOf(std::string_view name, const std::optional<fs::path>& installed)
{
    const fs::path local(name);
    std::error_code error;
    // Anything of that name here, even one that cannot be looked at, is the
    // current folder's file, whatever reading it gives.
    if (!installed || fs::symlink_status(local, error).type() != fs::file_type::not_found)
        return local;
    const fs::path shipped = *installed / name;
    return fs::is_regular_file(shipped, error) ? shipped : local;
}

fs::path pathOf(std::string_view name)
{
    return pathOf(name, installedFolder());
}

}  // namespace DataFiles
