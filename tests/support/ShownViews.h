#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/ScriptTerminal.h"

// What the user saw over the staff windows, screen after screen: "Page 1" to
// "Page 4" for a help page, "options" for the options screen, "main" for the
// staves. Repeats of one view count once.
std::vector<std::string> shownViews(const ScriptTerminal& terminal);

// Some screen the user saw held the text on its prompt row (row 23).
bool promptRowEverShows(const ScriptTerminal& terminal, std::string_view text);
