#pragma once

#include <filesystem>
#include <optional>

// What the recovery journal needs to know of this process.
namespace ProcessInfo {

int ownId();

// Where programs keep their state: $XDG_STATE_HOME when it is an absolute
// path, else ~/.local/state; nothing when neither can be told.
std::optional<std::filesystem::path> stateHome();

}  // namespace ProcessInfo
