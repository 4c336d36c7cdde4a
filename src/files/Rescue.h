#pragma once

#include <optional>
#include <ostream>
#include <string>

struct Editor;
class Journal;

// Saves the tab of a run that a hang-up, an ending signal or an uncaught
// exception cut short, as an ordinary work file: Load of it gives back the
// tab, the view, the cursor and the options.
namespace Rescue {

// The first free name of fretly-rescue.frx, fretly-rescue-2.frx, ... is
// created in the current folder, or, where that folder takes no file (full,
// read-only, deleted), in `otherFolder`; no file is ever replaced. Gives
// the name, with its folder where it is not the current one, or nothing
// when the tab holds no note or is as it was last loaded or saved. Throws
// Failure when no rescue file could be written (then none is left behind).
std::optional<std::string> write(Editor& editor, const std::optional<std::string>& otherFolder = {});

// Writes the rescue file (into the journal's state folder, where it is
// private, when the current one takes none) and says so in one line on
// `errors`, or that it could not. A rescue file written takes the place of
// the journal, which is removed. Gives the exit status (1) when there was a
// tab to save, and nothing when there was none.
std::optional<int> afterCutShortRun(Editor& editor, std::ostream& errors, Journal* journal = nullptr);

}  // namespace Rescue
