#pragma once

#include "music/Song.h"

// The slides of a note as Guitar Pro 5 and 7 store them, a bit each: to the
// next note shifted (1) or legato (2), off it downwards (4) or upwards (8),
// into it from below (16) or from above (32).
inline void setSlides(Song::Note& note, int bits)
{
    if (bits & 0x01)
        note.slideOut = Song::SlideOut::Shift;
    else if (bits & 0x02)
        note.slideOut = Song::SlideOut::Legato;
    else if (bits & 0x04)
        note.slideOut = Song::SlideOut::Down;
    else if (bits & 0x08)
        note.slideOut = Song::SlideOut::Up;
    if (bits & 0x10)
        note.slideIn = Song::SlideIn::FromBelow;
    else if (bits & 0x20)
        note.slideIn = Song::SlideIn::FromAbove;
}
