#include "files/Rescue.h"

#include <exception>

#include "core/Failure.h"
#include "editor/Editor.h"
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

}  // namespace

std::optional<std::string> write(Editor& editor)
{
    if (!editor.document.holdsAnyNote())
        return std::nullopt;
    const std::string content = WorkFileFormat::write(editor.document, editor.state);
    for (int number = 1; number <= mostNames; ++number)
        if (editor.files.createNew(nameOf(number), content))
            return nameOf(number);
    throw Failure();
}

std::optional<int> afterCutShortRun(Editor& editor, std::ostream& errors)
{
    constexpr int status = 1;
    try {
        const std::optional<std::string> name = write(editor);
        if (!name)
            return std::nullopt;
        errors << "fretly: the tab is saved in " << *name << "; Load it to go on\n";
    } catch (const std::exception&) {
        errors << "fretly: the tab could not be saved: no rescue file could be written in this folder\n";
    }
    errors.flush();
    return status;
}

}  // namespace Rescue
