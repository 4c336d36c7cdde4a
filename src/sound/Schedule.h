#pragma once

#include <vector>

#include "music/TabMusic.h"
#include "sound/SoundEvents.h"

// The tab's notes as the synthesizer plays them: every technique of the
// music reader turned into timed notes and pitch bends.
//   picked, tapped   a new note
//   h p              a new note, softer: no pick attack
//   b r              no new note: the note before bends to the pitch over
//                    the step of the mark
//   / \              the note before glides to the pitch over the step of
//                    the mark, then the note is struck softly
//   ~                the pitch wavers a quarter tone, six times a second
//   x                short and soft
namespace Schedule {

struct Plan {
    std::vector<SoundEvents::Note> notes;
    // Where each step from the first played to the last note stands: the
    // cursor's path.
    std::vector<Music::StepPlace> path;
    double msPerStep = 0;
    double endMs = 0;  // when the sound ends
};

constexpr int pickedVelocity = 100;
constexpr int legatoVelocity = 70;
constexpr int mutedVelocity = 60;
constexpr double mutedMs = 60;
// The last note played from the cursor rings this long at most.
constexpr double lastNoteMs = 2000;

// From the step on to the tab's last note, which ends when its sound does,
// at most `lastNoteMs` after its start. No notes: nothing to play.
Plan forPlayback(const Music::Piece& piece, int fromStep);

// The whole tab, to the end of its last staff.
Plan forWholeTab(const Music::Piece& piece);

}  // namespace Schedule
