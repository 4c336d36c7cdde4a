/*
 * Turns the environment's settings into a loaded synthesizer or the first problem met.
 * `synthesizer` relies on `find` for the library and the SoundFont and then constructs, turning a
 * thrown failure into a value the caller can show. A missing device is not noticed here: it shows
 * only when the caller starts one, and `target` tells the caller whether it needs one.
 */
#include "sound/SoundSetup.h"

#include <stdexcept>
#include <string>

#include "editor/Editor.h"
#include "editor/Prompt.h"
#include "seam/Environment.h"
#include "seam/Library.h"
#include "sound/SoundFontLookup.h"
#include "sound/Synthesizer.h"

namespace SoundSetup {

System systemOf(Editor& editor)
{
    return System{editor.library, editor.environment, editor.files};
}

std::string_view message(Problem problem)
{
    switch (problem) {
    case Problem::NoLibrary:
        return "No sound: install libfluidsynth3";
    case Problem::NoSoundFont:
        return "No sound: no SoundFont found";
    case Problem::BadSoundFont:
        return "No sound: the SoundFont cannot be loaded";
    case Problem::NoDevice:
        // Leaves the switch for the return below, which gives the function a value on every path.
        break;
    }
    return "No sound: no audio device";
}

void showProblem(Editor& editor, Problem problem)
{
    Prompt::showUntilKey(editor, message(problem), Prompt::AfterMessage::ActsAsUsual);
}

std::variant<Found, Problem> find(const System& system)
{
    // Held until the function returns, so it covers the SoundFont search too.
    const auto capture = system.library.captureOutput();
    auto api = FluidSynth::load(system.library, system.environment.get("FRETLY_FLUIDSYNTH"));
    if (!api)
        return Problem::NoLibrary;
    auto soundFont = SoundFontLookup::find(system.files, system.environment.get("FRETLY_SOUNDFONT"),
                                           SoundFontLookup::usualFolders());
    if (!soundFont)
        return Problem::NoSoundFont;
    return Found{*api, *soundFont};
}

std::variant<std::unique_ptr<Synthesizer>, Problem> synthesizer(const System& system)
{
    const auto found = find(system);
    if (const auto* problem = std::get_if<Problem>(&found))
        return *problem;
    const auto& [api, soundFont] = std::get<Found>(found);
    try {
        return std::make_unique<Synthesizer>(api, system.library, soundFont);
    } catch (const std::runtime_error&) {
        // The constructor's other runtime errors, a missing sequencer for one, are reported as
        // this problem too.
        return Problem::BadSoundFont;
    }
}

Target target(const Environment& environment)
{
    constexpr std::string_view prefix = "file:";
    const auto audio = environment.get("FRETLY_AUDIO");
    // The prefix alone names no file and means the device; "file:a.wav" gives "a.wav".
    if (audio && audio->starts_with(prefix) && audio->size() > prefix.size())
        return Target{audio->substr(prefix.size())};
    return Target{};
}

}  // namespace SoundSetup
