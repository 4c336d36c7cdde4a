#pragma once

struct Editor;

// The options screen (F5): solver tolerance and chord mode.
namespace OptionsScreen {

// F5: the options, then the main screen again.
void run(Editor& editor);

// Shows the options in the help box; "t" cycles the solver tolerance 1, 2, 3,
// "c" switches chord mode (either case), each in force at once, and Escape
// closes. Ends with the main screen drawn again.
void showOptions(Editor& editor);

}  // namespace OptionsScreen
