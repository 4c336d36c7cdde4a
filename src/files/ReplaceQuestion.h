#pragma once

#include <string>
#include <string_view>

#include "seam/FileSystem.h"

struct Editor;

// The question before a file the user has is replaced.
namespace ReplaceQuestion {

// The name as the prompt row shows it in `room` columns: cut from the
// front, after "...", where it is longer.
std::string shownName(const std::string& name, std::size_t room);

// For a file the user may not write, "NAME is read-only. Replace it? (y/n)";
// for any other regular file that is there, `usual` where one is given.
// Whether to go on: yes, or no question was asked.
bool ask(Editor& editor, const std::string& name, const FileSystem::Entry& entry, std::string_view usual);

// Before a file is put in place of what stands under the name: where it
// could not be (a folder that takes no new file, a folder under the name),
// a disk error at once, so that nothing is asked in vain; then, where a file
// is there, "Replace it? (y/n)" or the read-only question. True when
// nothing stands under the name or the answer is yes.
bool mayReplace(Editor& editor, const std::string& name);

}  // namespace ReplaceQuestion
