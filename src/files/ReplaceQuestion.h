#pragma once

#include <string>

struct Editor;

namespace ReplaceQuestion {

// True when nothing stands under the name, or the user answers "y" to
// "Replace it? (y/n)".
bool mayReplace(Editor& editor, const std::string& name);

}  // namespace ReplaceQuestion
