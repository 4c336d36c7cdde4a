#pragma once

struct Editor;

// Writes the staves to a plain-text tab file ("o").
namespace TabOutput {
void run(Editor& editor);
}  // namespace TabOutput
