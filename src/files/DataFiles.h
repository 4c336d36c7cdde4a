#pragma once

#include <optional>
#include <string>
#include <string_view>

class FileSystem;

// Where the data files (chdcht.dat, chrdbs.dat) are read from. The current
// folder's own file comes first. An installed Fretly (PREFIX/bin/fretly)
// falls back on the files installed with it in PREFIX/share/fretly, found
// from the program's own place, so that the installed tree can be moved as
// a whole; those are only ever read. A Fretly run from elsewhere (the build
// folder) finds no such folder and reads the current folder only.
namespace DataFiles {

// The installed data folder beside the running program, when there is one.
std::optional<std::string> installedFolder(FileSystem& files);

// The file to read for the data file `name`: the current folder's when
// there is anything of that name, else the installed one where the folder
// holds it, else the current folder's name again, so that reading it fails
// and is reported as usual.
std::string pathOf(FileSystem& files, std::string_view name, const std::optional<std::string>& installed);
std::string pathOf(FileSystem& files, std::string_view name);

}  // namespace DataFiles
