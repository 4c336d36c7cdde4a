/*
 * Draws a pop-up page row by row, reads keys while it is up and brings the editor screen back at
 * the end.
 */
#include "help/HelpBox.h"

#include "core/ScreenGeometry.h"
#include "editor/Drawing.h"
#include "editor/Editor.h"
#include "editor/KeyTable.h"
#include "editor/Prompt.h"
#include "editor/Wait.h"
#include "screen/Colour.h"
#include "screen/PopupBox.h"

namespace HelpBox {
namespace {

constexpr int exitHintColumn = 66;

}  // namespace

void drawPage(Editor& editor, const HelpTexts::Page& page)
{
    TextScreen& screen = editor.screen;
    screen.moveTo(Geometry::popupFirstRow, 1);
    PopupBox::titleRow(screen, "Fretly Help", page.title);
    PopupBox::fieldRow(screen, Colour::Green, page.heading);
    for (std::string_view row : page.body)
        PopupBox::fieldRow(screen, Colour::BrightWhite, row);
    PopupBox::bottomRow(screen);
    editor.boxShown = true;
}

void showExitHint(Editor& editor)
{
    Prompt::show(editor, "[Esc]-Exit", exitHintColumn);
}

KeyEvent nextKey(Editor& editor, bool (*isOwn)(const KeyEvent& key))
{
    for (;;) {
        const KeyEvent key = Wait::nextKey(editor, Wait::everyKey);
        // The box's own keys are tested first, so that one which is also a global key, such as F1
        // in the help, reaches the caller and is not run here. A key that is neither is returned
        // too.
        if (isOwn(key) || !GlobalKeys::run(editor, key))
            return key;
    }
}

void close(Editor& editor)
{
    redrawEditorScreen(editor);
}

}  // namespace HelpBox
