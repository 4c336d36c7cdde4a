#pragma once

struct Editor;

// The help pages (F1) and the tab legend page (F2).
namespace HelpPages {

// Which pages the help shows.
enum class Pages {
    All,         // pages 1 to 4 in turn
    LegendOnly,  // page 3 alone
};

// F1: the four pages, then the main screen again.
void showHelp(Editor& editor);

// F2: the legend page, then the main screen again.
void showLegend(Editor& editor);

// Shows the pages, each until a key is pressed; Escape closes the help at
// once. A key that turns a page does nothing else; the editor's global keys
// but F1 and F2 act as while editing. Ends with the main screen drawn again.
void showHelp(Editor& editor, Pages pages);

}  // namespace HelpPages
