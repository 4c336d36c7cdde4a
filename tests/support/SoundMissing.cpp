/*
 * Points environment variables at paths meant not to exist, so that one part of sound is missing,
 * and separately asks SoundSetup for a reason sound cannot run.
 */
#include "support/SoundMissing.h"

#include <variant>

#include "sound/SoundSetup.h"

SoundMissing::SoundMissing(Part part)
{
    const auto set = [&](const char* name, const char* value) {
        // A null value becomes nullopt here, since a std::string must not be built from a null
        // pointer.
        settings_.push_back(std::make_unique<EnvironmentSetting>(
            name, value ? std::optional<std::string>(value) : std::nullopt));
    };
    switch (part) {
    case Part::Library:
        set("FRETLY_FLUIDSYNTH", "/nonexistent/libfluidsynth.so.3");
        break;
    case Part::SoundFont:
        set("FRETLY_SOUNDFONT", "/nonexistent/none.sf2");
        break;
    case Part::Device:
        set("FRETLY_AUDIO", nullptr);
        set("PIPEWIRE_REMOTE", "/nonexistent/pipewire-0");
        set("PULSE_SERVER", "unix:/nonexistent/pulse");
        set("ALSA_CONFIG_PATH", "/dev/null");
        break;
    }
}

std::string whySoundCannotRun()
{
    const auto found = SoundSetup::find();
    if (const auto* problem = std::get_if<SoundSetup::Problem>(&found))
        return std::string(SoundSetup::message(*problem)) + ": the test needs libfluidsynth3 and timgm6mb-soundfont";
    // Any result other than a Problem counts as able to run.
    return {};
}
