#pragma once

struct Editor;

// The commands that set how the tab sounds: its tuning with the capo ("T")
// and its tempo ("M"). Each is part of the command's undo step.
namespace SoundSettings {

// "Enter Tuning": a tuning's name or six notes, and "capo N"
// (Tunings::parse). Shown at once in the string labels; a wrong answer says
// "Unknown tuning" until the next key and changes nothing, an empty one
// changes nothing.
void askTuning(Editor& editor);

// "Enter Tempo": beats a minute, 20 to 400. A wrong answer says
// "Tempo is 20 to 400" until the next key and changes nothing.
void askTempo(Editor& editor);

}  // namespace SoundSettings
