#pragma once

#include "core/Failure.h"

struct Editor;

// Reports a run-time failure on the prompt row, waits for a key and blanks
// the message again.
void reportError(Editor& editor, FailureMessage message);
