#pragma once

struct Editor;

// The commands that set how the tab sounds: its tuning with the capo ("T")
// and its tempo with the time signature ("M"). Each is part of the command's undo step.
namespace SoundSettings {

// "Enter Tuning": a tuning's name or six notes, and "capo N"
// (Tunings::parse). Shown at once in the string labels; a wrong answer says
// "Unknown tuning" until the next key and changes nothing, an empty one
// changes nothing.
void askTuning(Editor& editor);

// "Enter Tempo": beats a minute, 20 to 400, and optionally a time signature
// after a blank ("100 6/8"), for every measure of its length; without one,
// each measure has its own. A wrong tempo says "Tempo is 20 to 400", a
// wrong time signature "Time signature is 1 to 32 over 2, 4, 8 or 16",
// until the next key, and nothing changes.
void askTempo(Editor& editor);

}  // namespace SoundSettings
