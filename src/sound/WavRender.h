#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "music/TabMusic.h"
#include "sound/SoundSetup.h"

// The whole tab as a WAV file, rendered by the synthesizer as fast as it
// goes.
namespace WavRender {

// The file's bytes: 44,100 Hz, 16-bit stereo, as long as the tab. Throws
// std::runtime_error when the SoundFont cannot be loaded.
std::string render(const SoundSetup::Found& sound, const Music::Piece& piece);

// What keeps a WAV file from being made ("No sound: ..."), looked for before
// any file is opened; nothing when the library and a SoundFont are there.
std::optional<std::string_view> missing();

// The WAV file of the whole tab. Throws `Failure` where the library or the
// SoundFont fails after all (a SoundFont that cannot be read: "*Bad File
// Format*").
std::string file(const TabDocument& document);

}  // namespace WavRender
