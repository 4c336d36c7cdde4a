#pragma once

struct Editor;

// The help pages (F1) and the tab legend page (F2).
namespace HelpPages {

// Which pages the help shows.
enum class Pages {
    All,         // pages 1, 2 and 3 in turn
    LegendOnly,  // page 3 alone
};

// The F1 handler: the three pages, then the main screen again.
void showHelp(Editor& editor);

// The F2 handler: the legend page, then the main screen again.
void showLegend(Editor& editor);

// Shows the pages, each until a key is pressed; Escape closes the help at
// once. A key that turns a page does nothing else. Ends with the main screen
// drawn again and every editor key on, Escape off.
void showHelp(Editor& editor, Pages pages);

}  // namespace HelpPages
