#pragma once

#include <vterm.h>

#include "support/KeyNotation.h"

// Makes the terminal emit the bytes an xterm sends for one scripted key,
// following the modes the program has set (application cursor keys, ...).
void pressKey(VTerm* terminal, const KeyNotation::ScriptKey& key);
