#pragma once

#include "core/Failure.h"

struct Editor;

// Reports a run-time failure on the prompt row, waits for a key and blanks
// the message again. Afterwards no file command is under way any more.
void reportError(Editor& editor, FailureMessage chosen = FailureMessage::ByFileCommand);
