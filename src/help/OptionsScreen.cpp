#include "help/OptionsScreen.h"

// The screen is not written yet: F5 is taken and shows nothing.
namespace OptionsScreen {
void run(Editor&) {}
}  // namespace OptionsScreen
