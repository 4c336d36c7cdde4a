#pragma once

#include <string>

struct Editor;

// "o" with a name ending in .wav: the whole tab (every staff up to the last
// one in use) as sound in a WAV file.
namespace WavOutput {

// The synthesizer is made first, so that what keeps sound from working is
// said before anything is asked or opened; then "Replace it? (y/n)" where a
// file is there; then the file is rendered block by block under a hidden
// name and put in place once whole. The editor stays alive meanwhile: the
// cursor blinks, a render that takes over half a second shows its progress
// on the prompt row ("Writing NAME.wav 42 %"), and Escape cancels it,
// leaving no new file and an earlier one as it was. Other keys are dropped.
void fromEditor(Editor& editor, const std::string& name);

}  // namespace WavOutput
