/*
 * Words the report on a file that has been put in place and shows it in bright white until the
 * next key; both show functions build on the same text.
 */
#include "files/WrittenReport.h"

#include "editor/Editor.h"
#include "screen/Colour.h"

namespace WrittenReport {

std::string text(std::string_view done, FileSystem::Written written)
{
    std::string said(done);
    if (written == FileSystem::Written::Unconfirmed)
        said += "; the disk did not confirm it";
    return said;
}

void show(Editor& editor, std::string_view done, FileSystem::Written written, Prompt::AfterMessage after)
{
    editor.screen.setColour(Colour::BrightWhite);
    Prompt::showUntilKey(editor, text(done, written), after);
}

void showUnconfirmed(Editor& editor, std::string_view done, FileSystem::Written written, Prompt::AfterMessage after)
{
    if (written == FileSystem::Written::Confirmed)
        return;
    show(editor, done, written, after);
}

std::string stavesUpTo(int lastStaff)
{
    // `lastStaff` counts from 0 and the wording from 1: 0 gives "staff 1", 2 gives "staves 1 to
    // 3".
    if (lastStaff == 0)
        return "staff 1";
    return "staves 1 to " + std::to_string(lastStaff + 1);
}

}  // namespace WrittenReport
