/*
 * Reduces the screens kept by the terminal to the views a user would name, and searches them for
 * prompt text. Both functions read the terminal's list of shown screens, so they find nothing for
 * screens that were handed to a viewer instead.
 */
#include "support/ShownViews.h"

#include "core/ScreenGeometry.h"

namespace {

std::string viewOf(const TextScreen& screen)
{
    const std::string title = screen.rowText(1);
    if (title.find("Fretly Help") == std::string::npos)
        return "main";
    // Checked before the page number is looked for in the title.
    if (screen.rowText(2).find("*Set Options*") != std::string::npos)
        return "options";
    return title.substr(title.find("Page "), 6);
}

}  // namespace

std::vector<std::string> shownViews(const ScriptTerminal& terminal)
{
    std::vector<std::string> views;
    for (const ScriptTerminal::Shown& shown : terminal.shown()) {
        const std::string view = viewOf(shown.screen);
        // Only neighbours are compared: main, main, Page 1, main gives main, Page 1, main.
        if (views.empty() || views.back() != view)
            views.push_back(view);
    }
    return views;
}

bool promptRowEverShows(const ScriptTerminal& terminal, std::string_view text)
{
    for (const auto& shown : terminal.shown())
        if (shown.screen.rowText(Geometry::promptRow).find(text) != std::string::npos)
            return true;
    return false;
}
