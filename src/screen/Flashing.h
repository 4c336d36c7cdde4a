#pragma once

#include "screen/Colour.h"
#include "screen/TextScreen.h"

// What flashes to catch the eye (an area to confirm, a warning) blinks and is
// in reverse video as well, so that a terminal that does not blink still
// shows it.
namespace Flashing {

inline void start(TextScreen& screen, int colour)
{
    screen.setColour(colour + Colour::Blinking);
    screen.setReverse(true);
}

// Back to steady text in the colour.
inline void stop(TextScreen& screen, int colour)
{
    screen.setColour(colour);
    screen.setReverse(false);
}

}  // namespace Flashing
