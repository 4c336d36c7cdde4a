#pragma once

#include <vterm.h>

#include "seam/KeyEvent.h"

// Makes the terminal emit the bytes an xterm sends for one key, following
// the modes the program has set (application cursor keys, ...).
void pressKey(VTerm* terminal, const KeyEvent& key);
