#include "support/WorkingFolder.h"

namespace fs = std::filesystem;

WorkingFolder::WorkingFolder(const fs::path& contents) : previous_(fs::current_path())
{
    if (fs::is_directory(contents))
        fs::copy(contents, folder_.path(), fs::copy_options::recursive);
    fs::current_path(folder_.path());
}

WorkingFolder::~WorkingFolder()
{
    std::error_code ignored;
    fs::current_path(previous_, ignored);
}
