#pragma once

#include <functional>

#include "seam/Terminal.h"
#include "sound/Schedule.h"

struct Editor;

// "P": plays the tab from the cursor column of the cursor's staff to its
// last note. The synthesizer's sequencer is given every note ahead of time;
// meanwhile the block cursor follows the column played on the cursor's
// string, turning pages, until the sound ends or any key (not acted on)
// stops it. The cursor stays where playback stopped.
namespace Playback {

void run(Editor& editor);

// The cursor's part: shows "Playing ...", follows the plan on the clock of
// the terminal and calls `advance` with the milliseconds played at every
// wake-up (a file being written catches up there), last at the end.
void follow(Editor& editor, const Schedule::Plan& plan, const std::function<void(double playedMs)>& advance);

}  // namespace Playback
