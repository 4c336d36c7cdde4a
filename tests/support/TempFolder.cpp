/*
 * Makes a uniquely named folder on construction and deletes its whole tree on destruction.
 */
#include "support/TempFolder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "fretly-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in place.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
