#pragma once

#include <string>
#include <string_view>

// The names of files as the seams take them: plain text, folders joined by
// "/" (no part of the program but the platform's looks at them otherwise).
namespace FilePaths {

// The name in the folder: "folder/name"; the name alone for no folder.
std::string joined(std::string_view folder, std::string_view name);

// The folder a name lies in: "." for a name without one, "/" for one at the
// root.
std::string folderOf(std::string_view path);

// Whether the name ends in the ending, in any case: "Riff.WAV" ends in
// ".wav". The ending is given in lower case.
bool hasEnding(std::string_view name, std::string_view ending);

}  // namespace FilePaths
