#include "editor/FailureReport.h"

#include <string>
#include <string_view>

#include "core/ScreenGeometry.h"
#include "editor/Drawing.h"
#include "editor/Editor.h"
#include "editor/Prompt.h"
#include "editor/Wait.h"
#include "screen/Colour.h"

namespace {

std::string_view textOf(FailureMessage message)
{
    switch (message) {
    case FailureMessage::DiskError: return "*Disk Error*";
    case FailureMessage::BadFileFormat: return "*Bad File Format*";
    case FailureMessage::DamagedJournal: return "*Recovery Journal Damaged*";
    case FailureMessage::FileNotFound: break;
    }
    return "*File Not Found*";
}

}  // namespace

void reportError(Editor& editor, FailureMessage failure)
{
    const std::string_view message = textOf(failure);
    constexpr int messageColumn = 37;

    // Every key typed before the report shows was meant for the command that
    // failed, or for what would have followed it: it goes.
    editor.keyboard.discardAll();
    editor.screen.setColour(Colour::Red);
    Prompt::show(editor, message, messageColumn);

    // Only a key pressed once the message is shown dismisses it; that key is
    // dropped.
    editor.keyboard.discardSince(Wait::forPress(editor));

    editor.screen.setColour(Colour::BrightWhite);
    Prompt::blank(editor, messageColumn - 1 + static_cast<int>(message.size()));
    editor.screen.writeLine();
    // A screen over the staves that the failure abandoned goes, so that no
    // key is typed blind over it.
    if (editor.boxShown)
        redrawEditorScreen(editor);
}
