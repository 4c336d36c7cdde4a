#pragma once

#include <span>

#include "editor/KeyTable.h"

// Every key of the main screen and its command, in one table: the main loop
// looks each key up in it, and the help and options screens let its global
// keys act. The help pages and README's key table are checked against it.
namespace MainScreenKeys {

std::span<const Command> table();

}  // namespace MainScreenKeys
