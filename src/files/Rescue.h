#pragma once

#include <optional>
#include <ostream>
#include <string>

struct Editor;

// Saves the tab of a run that a hang-up or a stop signal cut short, as an
// ordinary work file in the current folder: Load of it gives back the tab,
// the view, the cursor and the options.
namespace Rescue {

// The first free name of fretly-rescue.frx, fretly-rescue-2.frx, ... is
// created; no file is ever replaced. Gives the name, or nothing when the tab
// holds no note. Throws Failure when no rescue file could be written (then
// none is left behind).
std::optional<std::string> write(Editor& editor);

// Writes the rescue file and says so in one line on `errors`, or that it
// could not. Gives the exit status (1) when there was a tab to save, and
// nothing when it was empty.
std::optional<int> afterCutShortRun(Editor& editor, std::ostream& errors);

}  // namespace Rescue
