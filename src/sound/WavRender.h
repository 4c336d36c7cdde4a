#pragma once

#include <string>

#include "music/TabMusic.h"
#include "sound/SoundSetup.h"

// The whole tab as a WAV file, rendered by the synthesizer as fast as it
// goes.
namespace WavRender {

// The file's bytes: 44,100 Hz, 16-bit stereo, as long as the tab. Throws
// std::runtime_error when the SoundFont cannot be loaded.
std::string render(const SoundSetup::Found& sound, const Music::Piece& piece);

}  // namespace WavRender
