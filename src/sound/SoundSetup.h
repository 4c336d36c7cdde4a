#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <variant>

#include "sound/FluidSynthApi.h"

// What sound needs before it can be heard, found the first time it is asked
// for: the synthesizer library, a SoundFont and where the sound goes.
namespace SoundSetup {

enum class Problem { NoLibrary, NoSoundFont, NoDevice };

// The prompt row's text for a problem: "No sound: ...".
std::string_view message(Problem problem);

struct Found {
    FluidSynth::Api api;
    std::filesystem::path soundFont;
};

// The library (FRETLY_FLUIDSYNTH names another file of it, for tests and
// unusual installs), then the SoundFont (FRETLY_SOUNDFONT, then the usual
// folders). The first thing missing is the problem.
std::variant<Found, Problem> find();

// Where played sound goes: the audio device, or with FRETLY_AUDIO=file:PATH
// a WAV file written as it plays.
struct Target {
    std::optional<std::filesystem::path> file;
};

Target target();

}  // namespace SoundSetup
