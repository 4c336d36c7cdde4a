#pragma once

#include <string>

struct Editor;

// "o" with a name ending in .wav: the whole tab (every staff up to the last
// one in use) as sound in a WAV file.
namespace WavOutput {

// The synthesizer is made first, so that what keeps sound from working is
// said before anything is asked or opened; then "Replace it? (y/n)" where a
// file is there; then the file is rendered.
void fromEditor(Editor& editor, const std::string& name);

}  // namespace WavOutput
