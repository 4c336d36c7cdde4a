#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/EnvironmentSetting.h"

// Sound made to miss one part while the object lives: the synthesizer
// library, the SoundFont, or every audio device (the sound servers and ALSA
// pointed at nothing), so that no test plays through the machine's speakers.
class SoundMissing {
public:
    enum class Part { Library, SoundFont, Device };
    explicit SoundMissing(Part part);

private:
    std::vector<std::unique_ptr<EnvironmentSetting>> settings_;
};

// Why the sound tests that need the synthesizer cannot run here; empty when
// the library and a SoundFont are installed.
std::string whySoundCannotRun();
