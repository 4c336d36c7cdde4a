#include "help/HelpPages.h"

#include "editor/Drawing.h"
#include "editor/Editor.h"
#include "editor/KeyTable.h"
#include "editor/Prompt.h"
#include "help/HelpBox.h"
#include "help/HelpTexts.h"

namespace HelpPages {
namespace {

enum class Turn { NextPage, Close };

// The help's own keys. Every other key turns the page too, but the editor's
// global keys, which act as while editing.
struct HelpKey {
    KeyEvent key;
    Turn turn;
};
constexpr HelpKey keys[] = {
    {Key::Escape, Turn::Close},
    {Key::function(1), Turn::NextPage},
    {Key::function(2), Turn::NextPage},
};

bool isOwn(const KeyEvent& key)
{
    return KeyTable::find(keys, key) != nullptr;
}

Turn turnOf(const KeyEvent& key)
{
    const HelpKey* bound = KeyTable::find(keys, key);
    return bound != nullptr ? bound->turn : Turn::NextPage;
}

// Shows the pages from the first to the last given, each until a key;
// Escape ends it at once.
void showPages(Editor& editor, int first, int last)
{
    for (int page = first; page <= last; ++page) {
        HelpBox::drawPage(editor, HelpTexts::helpPage(page));
        if (turnOf(HelpBox::nextKey(editor, isOwn)) == Turn::Close)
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
    if (pages == Pages::All)
        showPages(editor, 1, HelpTexts::pageCount);
    else
        showPages(editor, HelpTexts::legendPage, HelpTexts::legendPage);
    HelpBox::close(editor);
}

}  // namespace HelpPages
