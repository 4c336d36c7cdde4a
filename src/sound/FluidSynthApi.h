#pragma once

#include <optional>

// The few functions of libfluidsynth's C interface that Fretly calls, found
// with dlopen and dlsym the first time sound is asked for, so that Fretly
// starts and runs where the library is missing. The library's own types are
// opaque here; only their pointers are handed around.
namespace FluidSynth {

struct Settings;
struct Synth;
struct AudioDriver;
struct Sequencer;
struct Event;
using SequencerClient = short;
using LogFunction = void (*)(int level, const char* message, void* data);

struct Api {
    Settings* (*newSettings)();
    void (*deleteSettings)(Settings*);
    int (*setString)(Settings*, const char* name, const char* value);
    int (*setNumber)(Settings*, const char* name, double value);
    int (*setInteger)(Settings*, const char* name, int value);

    Synth* (*newSynth)(Settings*);
    void (*deleteSynth)(Synth*);
    int (*loadSoundFont)(Synth*, const char* path, int resetPresets);
    int (*programChange)(Synth*, int channel, int program);
    int (*pitchWheelSensitivity)(Synth*, int channel, int semitones);
    int (*writeS16)(Synth*, int frames, void* left, int leftOffset, int leftStep, void* right, int rightOffset,
                    int rightStep);

    AudioDriver* (*newAudioDriver)(Settings*, Synth*);
    void (*deleteAudioDriver)(AudioDriver*);

    Sequencer* (*newSequencer)(int useSystemTimer);
    void (*deleteSequencer)(Sequencer*);
    SequencerClient (*registerSynth)(Sequencer*, Synth*);
    unsigned (*tick)(Sequencer*);
    void (*setTimeScale)(Sequencer*, double ticksPerSecond);
    int (*sendAt)(Sequencer*, Event*, unsigned time, int absolute);

    Event* (*newEvent)();
    void (*deleteEvent)(Event*);
    void (*setSource)(Event*, SequencerClient);
    void (*setDestination)(Event*, SequencerClient);
    void (*noteOn)(Event*, int channel, short key, short velocity);
    void (*noteOff)(Event*, int channel, short key);
    void (*pitchBend)(Event*, int channel, int value);

    LogFunction (*setLogFunction)(int level, LogFunction function, void* data);
};

// The library's functions, or nothing when it or one of them is missing.
// The library stays loaded once opened (it runs threads of its own), so a
// second call only finds it again.
std::optional<Api> load(const char* libraryName = nullptr);

// The library's file names tried, in order, when none is given.
inline constexpr const char* libraryNames[] = {"libfluidsynth.so.3", "libfluidsynth.so"};

}  // namespace FluidSynth
