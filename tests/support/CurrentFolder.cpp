/*
 * Moves bytes between tests and a working folder that lasts as long as the object. Files are
 * opened in binary mode, so line ends such as "\r\n" survive unchanged.
 */
#include "support/CurrentFolder.h"

#include <fstream>
#include <sstream>
#include <system_error>

CurrentFolder::CurrentFolder(std::initializer_list<std::pair<std::string, std::string>> files) : folder_("")
{
    for (const auto& [name, bytes] : files)
        write(name, bytes);
}

CurrentFolder::~CurrentFolder()
{
    std::error_code ignored;
    // This runs before folder_ is destroyed. The error code keeps a failure from throwing out of
    // the destructor.
    std::filesystem::permissions(path(), std::filesystem::perms::owner_all, ignored);
}

void CurrentFolder::write(const std::string& name, std::string_view bytes) const
{
    std::ofstream(path() / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::optional<std::string> CurrentFolder::read(const std::string& name) const
{
    std::ifstream in(path() / name, std::ios::binary);
    // Only a file that cannot be opened gives nothing; an empty one gives an empty string.
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string shippedDataFile(const std::string& name)
{
    std::ifstream in(std::filesystem::path(FRETLY_DATA_DIR) / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
