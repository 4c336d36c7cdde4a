#include "support/WorkingFolder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace fs = std::filesystem;

WorkingFolder::WorkingFolder(const fs::path& contents) : previous_(fs::current_path())
{
    std::string pattern = (fs::temp_directory_path() / "fretly-case-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    path_ = pattern;
    try {
        if (fs::is_directory(contents))
            fs::copy(contents, path_, fs::copy_options::recursive);
        fs::current_path(path_);
    } catch (...) {
        fs::remove_all(path_);
        throw;
    }
}

WorkingFolder::~WorkingFolder()
{
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
}
