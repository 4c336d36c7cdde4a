#pragma once

#include <string>
#include <string_view>

#include "support/Harness.h"

// Runs the keys of a command that is to fail, then a key that dismisses the
// report and a "7". Expects the report's message to have been shown, the
// prompt row blank again, no file command under way, no box left over the
// staves, and the 7 stored at the cursor: the editor goes on.
void expectFailureReport(Harness& h, const std::string& keys, std::string_view message);

// Whether the text was ever shown anywhere on the prompt row.
bool everOnPromptRow(const Harness& h, std::string_view text);
