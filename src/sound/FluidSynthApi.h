#pragma once

#include <fluidsynth.h>

#include <optional>
#include <string>

class Library;

// The functions of libfluidsynth's C interface that Fretly calls, found
// through the `Library` seam the first time sound is asked for, so that Fretly
// starts and runs where the library is missing. Their types are those of
// the library's own header: a call that does not fit them does not compile.
// Fretly does not link against the library.
namespace FluidSynth {

using Settings = fluid_settings_t;
using Synth = fluid_synth_t;
using AudioDriver = fluid_audio_driver_t;
using Sequencer = fluid_sequencer_t;
using Event = fluid_event_t;
using SequencerClient = fluid_seq_id_t;

// Each function used: the name Fretly calls it by, and the library's name,
// which gives its type and is looked up.
#define FRETLY_FLUIDSYNTH_FUNCTIONS(FUNCTION)                       \
    FUNCTION(newSettings, new_fluid_settings)                      \
    FUNCTION(deleteSettings, delete_fluid_settings)                \
    FUNCTION(setString, fluid_settings_setstr)                     \
    FUNCTION(setNumber, fluid_settings_setnum)                     \
    FUNCTION(setInteger, fluid_settings_setint)                    \
    FUNCTION(newSynth, new_fluid_synth)                            \
    FUNCTION(deleteSynth, delete_fluid_synth)                      \
    FUNCTION(loadSoundFont, fluid_synth_sfload)                    \
    FUNCTION(programChange, fluid_synth_program_change)            \
    FUNCTION(pitchWheelSensitivity, fluid_synth_pitch_wheel_sens)  \
    FUNCTION(writeS16, fluid_synth_write_s16)                      \
    FUNCTION(newAudioDriver, new_fluid_audio_driver)               \
    FUNCTION(deleteAudioDriver, delete_fluid_audio_driver)         \
    FUNCTION(newSequencer, new_fluid_sequencer2)                   \
    FUNCTION(deleteSequencer, delete_fluid_sequencer)              \
    FUNCTION(registerSynth, fluid_sequencer_register_fluidsynth)   \
    FUNCTION(tick, fluid_sequencer_get_tick)                       \
    FUNCTION(setTimeScale, fluid_sequencer_set_time_scale)         \
    FUNCTION(sendAt, fluid_sequencer_send_at)                      \
    FUNCTION(newEvent, new_fluid_event)                            \
    FUNCTION(deleteEvent, delete_fluid_event)                      \
    FUNCTION(setSource, fluid_event_set_source)                    \
    FUNCTION(setDestination, fluid_event_set_dest)                 \
    FUNCTION(noteOn, fluid_event_noteon)                           \
    FUNCTION(noteOff, fluid_event_noteoff)                         \
    FUNCTION(pitchBend, fluid_event_pitch_bend)

struct Api {
#define FRETLY_FLUIDSYNTH_POINTER(field, function) decltype(&::function) field = nullptr;
    FRETLY_FLUIDSYNTH_FUNCTIONS(FRETLY_FLUIDSYNTH_POINTER)
#undef FRETLY_FLUIDSYNTH_POINTER
};

// The library's functions, or nothing when it or one of them is missing.
// The library stays loaded once opened (it runs threads of its own), so a
// second call only finds it again. Its log goes to standard error, which the
// caller captures.
std::optional<Api> load(Library& library, const std::optional<std::string>& fileName = std::nullopt);

// The library's file names tried, in order, when none is given.
inline constexpr const char* libraryNames[] = {"libfluidsynth.so.3", "libfluidsynth.so"};

}  // namespace FluidSynth
