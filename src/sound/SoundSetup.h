#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <variant>

#include "sound/FluidSynthApi.h"

class Environment;
class FileSystem;
class Library;
class Synthesizer;
struct Editor;

// What sound needs before it can be heard, found the first time it is asked
// for: the synthesizer library, a SoundFont and where the sound goes.
namespace SoundSetup {

// The outside world as sound reaches it: the libraries, the environment and
// the files.
struct System {
    Library& library;
    const Environment& environment;
    FileSystem& files;
};

System systemOf(Editor& editor);

enum class Problem {
    NoLibrary,
    NoSoundFont,
    BadSoundFont,  // there, but the synthesizer cannot load it (a damaged file)
    NoDevice,
};

// The prompt row's text for a problem: "No sound: ...".
std::string_view message(Problem problem);

// Shows it on the prompt row until the next key, which then acts as usual.
void showProblem(Editor& editor, Problem problem);

struct Found {
    FluidSynth::Api api;
    std::string soundFont;
};

// The library (FRETLY_FLUIDSYNTH names another file of it, for tests and
// unusual installs), then the SoundFont (FRETLY_SOUNDFONT, then the usual
// folders). The first thing missing is the problem. What loading the
// library prints is captured.
std::variant<Found, Problem> find(const System& system);

// A synthesizer with the SoundFont found loaded, or the first thing missing.
std::variant<std::unique_ptr<Synthesizer>, Problem> synthesizer(const System& system);

// Where played sound goes: the audio device, or with FRETLY_AUDIO=file:PATH
// a WAV file written as it plays.
struct Target {
    std::optional<std::string> file;
};

Target target(const Environment& environment);

}  // namespace SoundSetup
