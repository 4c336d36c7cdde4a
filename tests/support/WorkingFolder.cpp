#include "support/WorkingFolder.h"

#include <stdlib.h>

#include <fstream>
#include <string>
#include <system_error>

WorkingFolder::WorkingFolder() : previous_(std::filesystem::current_path())
{
    std::string pattern = (std::filesystem::temp_directory_path() / "fretly-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    path_ = pattern;
    std::filesystem::current_path(path_);
}

WorkingFolder::~WorkingFolder()
{
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void WorkingFolder::write(const std::filesystem::path& name, std::string_view content) const
{
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out.flush())
        throw std::runtime_error("cannot write " + (path_ / name).string());
}

void WorkingFolder::copyShipped(const std::filesystem::path& name) const
{
    std::filesystem::copy_file(std::filesystem::path(FRETLY_DATA_DIR) / name, path_ / name,
                               std::filesystem::copy_options::overwrite_existing);
}
