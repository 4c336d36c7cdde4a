/*
 * Steers the sound setup through environment variables so that one chosen part fails, and tells
 * whether the machine's own sound can be made. The settings last as long as the object, and are
 * destroyed before the folder that holds the damaged file.
 */
#include "support/SoundMissing.h"

#include <variant>

#include "sound/Synthesizer.h"
#include "support/WorkingFolder.h"

SoundMissing::SoundMissing(Part part)
{
    const auto set = [&](const char* name, const char* value) {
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
    case Part::WholeSoundFont:
        // This file does exist, unlike the path in the case above, so a check for its presence
        // alone would not notice the damage.
        putFile(folder_.path() / "damaged.sf2", "no SoundFont inside");
        set("FRETLY_SOUNDFONT", (folder_.path() / "damaged.sf2").c_str());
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
    PosixSystem machine;
    const auto found = SoundSetup::find({machine.library, machine.environment, machine.files});
    if (const auto* problem = std::get_if<SoundSetup::Problem>(&found))
        return std::string(SoundSetup::message(*problem)) + ": the test needs libfluidsynth3 and timgm6mb-soundfont";
    return {};
}

// When the setup returns a problem instead, the synthesizer stays null, so callers must check it.
MachineSound::MachineSound()
{
    auto made = SoundSetup::synthesizer(system);
    if (auto* ready = std::get_if<std::unique_ptr<Synthesizer>>(&made))
        synthesizer = std::move(*ready);
}

// Defined here because the header only declares Synthesizer, and unique_ptr needs the complete
// type to delete it.
MachineSound::~MachineSound() = default;
