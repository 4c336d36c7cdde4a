#include "help/HelpPages.h"

#include "editor/Drawing.h"
#include "editor/Editor.h"
#include "editor/Prompt.h"
#include "help/HelpBox.h"
#include "help/HelpTexts.h"

namespace HelpPages {
namespace {

// Shows the pages from the first to the last given, each until a key;
// Escape ends it at once.
void showPages(Editor& editor, int first, int last)
{
    for (int page = first; page <= last; ++page) {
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
    // A press of Escape remembered while editing is acted on now.
    editor.traps.switchOn(GlobalKey::Escape);
    if (pages == Pages::All)
        showPages(editor, 1, HelpTexts::pageCount);
    else
        showPages(editor, HelpTexts::legendPage, HelpTexts::legendPage);
    HelpBox::close(editor);
}

}  // namespace HelpPages
