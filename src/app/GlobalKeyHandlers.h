#pragma once

struct Editor;

// Switches on Home, End, F1, F2 and F5 and attaches the handlers of all
// thirteen global keys; the others stay off until the main loop's first pass.
void bindGlobalKeys(Editor& editor);
