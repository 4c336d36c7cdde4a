#pragma once

#include <string>
#include <string_view>

#include "editor/Prompt.h"
#include "seam/FileSystem.h"

struct Editor;

// What is said of a file once it is in place: what was done ("Saved
// song.frx"), and where its folder could not be flushed after it, that the
// disk did not confirm it. The file is there either way, so the command
// counts as done: a retry would do it twice.
namespace WrittenReport {

std::string text(std::string_view done, FileSystem::Written written);

// Shows on the prompt row, until the next key, that the disk did not
// confirm what was done; nothing where it did.
void showUnconfirmed(Editor& editor, std::string_view done, FileSystem::Written written, Prompt::AfterMessage after);

// Shows on the prompt row, until the next key, what was done, and where the
// disk did not confirm it, that too.
void show(Editor& editor, std::string_view done, FileSystem::Written written, Prompt::AfterMessage after);

// Which staves a file holds, as "Wrote NAME (...)" says it: "staff 1",
// "staves 1 to 3" for the staves from the first through `lastStaff`.
std::string stavesUpTo(int lastStaff);

// "every staff": a file of every staff up to the last note.
inline constexpr std::string_view everyStaff = "every staff";

}  // namespace WrittenReport
