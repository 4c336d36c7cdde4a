#pragma once

#include <vector>

#include "music/Performance.h"
#include "music/TabMusic.h"

// The performance of the tab (every technique as the music layer plays it)
// timed in milliseconds for the synthesizer: from a step of the tab on to
// its last note, or the whole tab.
namespace Schedule {

struct Timed {
    double atMs;
    Music::SoundEvent event;
};

struct Plan {
    std::vector<Timed> events;  // in time order
    // Where each step from the first played to the last note stands: the
    // cursor's path.
    std::vector<Music::StepPlace> path;
    double msPerStep = 0;
    double endMs = 0;  // when the sound ends
};

// The last note played from the cursor rings this long at most.
constexpr double lastNoteMs = 2000;

// From the step on to the tab's last note, which ends when its sound does,
// at most `lastNoteMs` after its start; every sound still ringing then ends
// with it. No notes: nothing to play.
Plan forPlayback(const Music::Piece& piece, int fromStep);

// The whole tab, to the end of its last staff.
Plan forWholeTab(const Music::Piece& piece);

}  // namespace Schedule
