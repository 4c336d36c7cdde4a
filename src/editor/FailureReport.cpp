#include "editor/FailureReport.h"

#include <string>
#include <string_view>

#include "editor/Editor.h"
#include "editor/Wait.h"
#include "screen/Colour.h"

void reportError(Editor& editor)
{
    const std::string_view message =
        editor.state.fileOpKind == 2 ? "*Disk Error*" : "*File Not Found*";
    TextScreen& screen = editor.screen;

    screen.setColour(Colour::Red);
    screen.moveTo(23, 37);
    screen.writeLine(message);
    Wait::nextKey(editor);

    // Blanks from column 1 to the end of the message.
    screen.setColour(Colour::BrightWhite);
    screen.moveTo(23, 1);
    screen.writeLine(std::string(36 + message.size(), ' '));

    // The failed command's files were closed as it was abandoned; without
    // this the command loop would never read a key again.
    editor.state.fileOpKind = 0;
}
