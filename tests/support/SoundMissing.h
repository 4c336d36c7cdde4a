#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/PosixSystem.h"
#include "sound/SoundSetup.h"
#include "support/EnvironmentSetting.h"
#include "support/TempFolder.h"

class Synthesizer;

// Sound made to miss one part while the object lives: the synthesizer
// library, the SoundFont, a whole SoundFont (the one named is damaged), or
// every audio device (the sound servers and ALSA pointed at nothing), so
// that no test plays through the machine's speakers.
class SoundMissing {
public:
    enum class Part { Library, SoundFont, WholeSoundFont, Device };
    explicit SoundMissing(Part part);

private:
    TempFolder folder_;  // holds the damaged SoundFont
    std::vector<std::unique_ptr<EnvironmentSetting>> settings_;
};

// Why the sound tests that need the synthesizer cannot run here; empty when
// the library and a SoundFont are installed.
std::string whySoundCannotRun();

// The machine's own sound, made as the editor makes it; `synthesizer` is
// empty where sound cannot run (whySoundCannotRun says why).
struct MachineSound {
    MachineSound();
    ~MachineSound();
    PosixSystem machine;
    SoundSetup::System system{machine.library, machine.environment, machine.files};
    std::unique_ptr<Synthesizer> synthesizer;
};
