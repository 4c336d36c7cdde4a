#pragma once

#include <filesystem>
#include <optional>

// What the recovery journal needs to know of this process and the others.
namespace ProcessInfo {

int ownId();

// Whether a process of that id exists (one of another user's counts) and
// has not ended: one that ended but is not yet collected by its parent
// writes nothing more.
bool running(int processId);

// Where programs keep their state: $XDG_STATE_HOME when it is an absolute
// path, else ~/.local/state; nothing when neither can be told.
std::optional<std::filesystem::path> stateHome();

}  // namespace ProcessInfo
