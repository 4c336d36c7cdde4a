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

// The name of the file itself, without its folder: "song.frx" for
// "tabs/song.frx".
std::string fileNameOf(std::string_view path);

// Whether the name says its folder: "tabs/song.frx" and "/song.frx" do,
// "song.frx" (in the current folder) does not.
bool hasFolder(std::string_view path);

// Whether the name ends in the ending, in any case: "Riff.WAV" ends in
// ".wav". The ending is given in lower case.
bool hasEnding(std::string_view name, std::string_view ending);

}  // namespace FilePaths
