#pragma once

#include <string>
#include <string_view>

#include "seam/FileSystem.h"

struct Editor;

// The question before a file the user has is replaced.
namespace ReplaceQuestion {

// For a file the user may not write, "NAME is read-only. Replace it? (y/n)";
// for any other regular file that is there, `usual` where one is given.
// Whether to go on: yes, or no question was asked.
bool ask(Editor& editor, const std::string& name, const FileSystem::Entry& entry, std::string_view usual);

}  // namespace ReplaceQuestion
