#include "files/Rescue.h"

#include <exception>

#include "core/Failure.h"
#include "core/FilePaths.h"
#include "editor/Editor.h"
#include "files/Journal.h"
#include "files/WorkFileFormat.h"

namespace Rescue {
namespace {

// Far more than any folder holds: the search ends even where every name
// is taken.
constexpr int mostNames = 1000;

std::string nameOf(int number)
{
    return number == 1 ? "fretly-rescue.frx" : "fretly-rescue-" + std::to_string(number) + ".frx";
}

// The first free name in the folder (empty: the current one).
std::string createIn(FileSystem& files, const std::string& folder, const std::string& content)
{
    for (int number = 1; number <= mostNames; ++number) {
        const std::string path = FilePaths::joined(folder, nameOf(number));
        if (files.createNew(path, content))
            return path;
    }
    throw Failure(FailureMessage::DiskError);
}

}  // namespace

std::optional<std::string> write(Editor& editor, const std::optional<std::string>& otherFolder)
{
    if (!editor.document.holdsAnyNote() || !editor.undo.unsaved())
        return std::nullopt;
    const std::string content = WorkFileFormat::write(editor.document, editor.state);
    try {
        return createIn(editor.files, {}, content);
    } catch (const Failure&) {
        if (!otherFolder)
            throw;
    }
    return createIn(editor.files, *otherFolder, content);
}

// Memory may have run out: what cannot be had ends in the message that the
// tab could not be saved, whose writing takes none.
std::optional<int> afterCutShortRun(Editor& editor, std::ostream& errors, Journal* journal)
{
    constexpr int status = 1;
    std::optional<std::string> otherFolder;
    try {
        if (journal)
            otherFolder = journal->rescueFolder();
        const std::optional<std::string> name = write(editor, otherFolder);
        if (!name)
            return std::nullopt;
        if (journal)
            journal->remove();
        errors << "fretly: the tab is saved in " << *name << "; Load it to go on\n";
    } catch (const std::exception&) {
        errors << "fretly: the tab could not be saved: no rescue file could be written in this folder";
        if (otherFolder)
            errors << " or in " << *otherFolder;
        errors << "\n";
    }
    errors.flush();
    return status;
}

}  // namespace Rescue
