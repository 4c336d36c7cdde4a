#include "files/ReplaceQuestion.h"

#include "core/Failure.h"
#include "editor/Editor.h"
#include "editor/Prompt.h"

namespace ReplaceQuestion {
namespace {

constexpr std::string_view readOnlyQuestion = " is read-only. Replace it? (y/n)";
// The name is cut where the question would not fit the prompt row's 62
// columns.
constexpr std::size_t longestShownName = 62 - readOnlyQuestion.size();

}  // namespace

std::string shownName(const std::string& name, std::size_t room)
{
    if (name.size() <= room)
        return name;
    return "..." + name.substr(name.size() - (room - 3));
}

bool ask(Editor& editor, const std::string& name, const FileSystem::Entry& entry, std::string_view usual)
{
    // A pipe or device is written into, not replaced.
    if (entry.kind != FileSystem::Entry::Kind::Regular)
        return true;
    if (entry.readOnly)
        return Prompt::askYesNo(editor, shownName(name, longestShownName) + std::string(readOnlyQuestion), false);
    return usual.empty() || Prompt::askYesNo(editor, usual, false);
}

bool mayReplace(Editor& editor, const std::string& name)
{
    FileSystem::Entry entry;
    try {
        entry = editor.files.inspect(name);
    } catch (const Failure&) {
        throw Failure(FailureMessage::DiskError);
    }
    if (!editor.files.canReplace(name))
        throw Failure(FailureMessage::DiskError);
    return ask(editor, name, entry, "Replace it? (y/n)");
}

}  // namespace ReplaceQuestion
