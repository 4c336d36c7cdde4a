#include "files/DataFiles.h"

#include "core/Failure.h"
#include "core/FilePaths.h"
#include "seam/FileSystem.h"

namespace DataFiles {
namespace {

using Kind = FileSystem::Entry::Kind;

// Anything of that name here, even a link to nothing or one that cannot be
// looked at.
bool somethingHere(FileSystem& files, const std::string& name)
{
    try {
        return files.inspect(name).kind != Kind::Missing || files.linkTarget(name) != name;
    } catch (const Failure&) {
        return true;
    }
}

Kind kindOf(FileSystem& files, const std::string& name)
{
    try {
        return files.inspect(name).kind;
    } catch (const Failure&) {
        return Kind::Missing;
    }
}

}  // namespace

// FRETLY_DATA_FROM_PROGRAM is the installed data folder relative to the
// installed program's folder, "../share/fretly" for the usual layout; it is
// set in CMakeLists.txt.
std::optional<std::string> installedFolder(FileSystem& files)
{
    std::string program;
    try {
        program = files.linkTarget("/proc/self/exe");
    } catch (const Failure&) {
        return std::nullopt;
    }
    const std::string folder = FilePaths::joined(FilePaths::folderOf(program), FRETLY_DATA_FROM_PROGRAM);
    if (kindOf(files, folder) != Kind::Other)
        return std::nullopt;
    return folder;
}

// Anything of that name here is the current folder's file, whatever
// reading it gives.
std::string pathOf(FileSystem& files, std::string_view name, const std::optional<std::string>& installed)
{
    const std::string local(name);
    if (!installed || somethingHere(files, local))
        return local;
    const std::string shipped = FilePaths::joined(*installed, name);
    return kindOf(files, shipped) == Kind::Regular ? shipped : local;
}

std::string pathOf(FileSystem& files, std::string_view name)
{
    return pathOf(files, name, installedFolder(files));
}

}  // namespace DataFiles
