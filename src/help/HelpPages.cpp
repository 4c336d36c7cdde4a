#include "help/HelpPages.h"

// The pages are not written yet: F1 and F2 are taken and show nothing.
namespace HelpPages {
void showHelp(Editor&) {}
void showLegend(Editor&) {}
}  // namespace HelpPages
