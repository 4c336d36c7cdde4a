/*
 * Gathers what playback needs from environment variables and the two lookups, and words the
 * failures for the user. The library is loaded before the SoundFont is searched for, so when both
 * are missing only the library is reported.
 */
#include "sound/SoundSetup.h"

#include <cstdlib>
#include <string>

#include "sound/SoundFontLookup.h"

namespace SoundSetup {
namespace {

std::optional<std::string> environment(const char* name)
{
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so callers see one kind of absence.
    if (!value || !*value)
        return std::nullopt;
    return std::string(value);
}

}  // namespace

std::string_view message(Problem problem)
{
    switch (problem) {
    case Problem::NoLibrary:
        return "No sound: install libfluidsynth3";
    case Problem::NoSoundFont:
        return "No sound: no SoundFont found";
    case Problem::NoDevice:
        break;
    }
    return "No sound: no audio device";
}

std::variant<Found, Problem> find()
{
    const auto libraryName = environment("FRETLY_FLUIDSYNTH");
    auto api = FluidSynth::load(libraryName ? libraryName->c_str() : nullptr);
    if (!api)
        return Problem::NoLibrary;
    auto soundFont = SoundFontLookup::find(environment("FRETLY_SOUNDFONT"), SoundFontLookup::usualFolders());
    if (!soundFont)
        return Problem::NoSoundFont;
    return Found{*api, *soundFont};
}

Target target()
{
    constexpr std::string_view prefix = "file:";
    const auto audio = environment("FRETLY_AUDIO");
    // The size check makes a bare "file:" (5 characters) mean the device, while "file:a.wav"
    // yields the path "a.wav".
    if (audio && audio->starts_with(prefix) && audio->size() > prefix.size())
        return Target{std::filesystem::path(audio->substr(prefix.size()))};
    return Target{};
}

}  // namespace SoundSetup
