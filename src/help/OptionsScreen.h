#pragma once

struct Editor;

// The options screen (F5): solver tolerance and chord mode.
namespace OptionsScreen {
void run(Editor& editor);
}  // namespace OptionsScreen
