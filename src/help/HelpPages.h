#pragma once

struct Editor;

// The help pages (F1) and the tab legend page (F2).
namespace HelpPages {
void showHelp(Editor& editor);
void showLegend(Editor& editor);
}  // namespace HelpPages
