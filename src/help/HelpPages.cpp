#include "help/HelpPages.h"

#include "editor/Drawing.h"
#include "editor/Editor.h"
#include "editor/Prompt.h"
#include "help/HelpBox.h"
#include "help/HelpTexts.h"

namespace HelpPages {
namespace {

constexpr int legendPage = 3;

// Shows the pages from the given one to the last, each until a key; Escape
// ends it at once.
void showPagesFrom(Editor& editor, int first)
{
    for (int page = first; page <= HelpTexts::pageCount; ++page) {
        HelpBox::drawPage(editor, HelpTexts::helpPage(page));
        if (!HelpBox::nextKeyUnlessEscaped(editor))
            return;
    }
}

}  // namespace

void showHelp(Editor& editor)
{
    Prompt::show(editor, " Press Any key for Next Screen");
    HelpBox::showExitHint(editor);
    showHelp(editor, Pages::All);
    redrawEditorScreen(editor);
}

void showLegend(Editor& editor)
{
    HelpBox::showExitHint(editor);
    showHelp(editor, Pages::LegendOnly);
    redrawEditorScreen(editor);
}

void showHelp(Editor& editor, Pages pages)
{
    editor.state.escPressed = false;
    editor.traps.switchOff(GlobalKey::F1);
    editor.traps.switchOff(GlobalKey::F2);
    // Escape pressed from now on closes it; one pressed while editing was
    // dropped.
    editor.traps.switchOn(GlobalKey::Escape);
    showPagesFrom(editor, pages == Pages::All ? 1 : legendPage);
    HelpBox::close(editor);
}

}  // namespace HelpPages
