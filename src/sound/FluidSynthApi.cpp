/*
 * Turns a shared library opened at run time into a table of typed function pointers. The loader
 * opens the library, looks up each symbol by its C name and hands the table out only when every
 * lookup succeeded, so a caller holding one needs no null checks on its members. Logging is
 * silenced last, since that call itself goes through a pointer just looked up.
 */
#include "sound/FluidSynthApi.h"

#include <dlfcn.h>

namespace FluidSynth {
namespace {

// RTLD_NOW resolves the functions the library needs while it is opened, so one with unmet
// dependencies gives null here instead of failing in the middle of a later call.
void* open(const char* name)
{
    // Never unloaded: its audio threads and the libraries under it do not
    // survive being taken out of the process.
    return dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
}

// The pointer type is deduced from the table member passed in, so the cast follows the member's
// declaration. Neither compiler nor linker compares it with the library's real signature: a
// changed member must still match the C interface.
template <typename Function>
bool find(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Nothing of the library reaches the terminal: what fails is told by what
// the calls give back.
void quiet(int, const char*, void*) {}

}  // namespace

std::optional<Api> load(const char* libraryName)
{
    void* library = nullptr;
    if (libraryName) {
        library = open(libraryName);
    } else {
        // Stops at the first name that opens; a name given by the caller has no such fallback.
        for (const char* name : libraryNames)
            if ((library = open(name)))
                break;
    }
    if (!library)
        return std::nullopt;
    Api api{};
    // The chain stops at the first missing symbol and leaves the members after it null, which is
    // why nothing may be called through the table before the check below.
    const bool complete =
        find(library, "new_fluid_settings", api.newSettings) &&
        find(library, "delete_fluid_settings", api.deleteSettings) &&
        find(library, "fluid_settings_setstr", api.setString) &&
        find(library, "fluid_settings_setnum", api.setNumber) &&
        find(library, "fluid_settings_setint", api.setInteger) &&
        find(library, "new_fluid_synth", api.newSynth) &&
        find(library, "delete_fluid_synth", api.deleteSynth) &&
        find(library, "fluid_synth_sfload", api.loadSoundFont) &&
        find(library, "fluid_synth_program_change", api.programChange) &&
        find(library, "fluid_synth_pitch_wheel_sens", api.pitchWheelSensitivity) &&
        find(library, "fluid_synth_write_s16", api.writeS16) &&
        find(library, "new_fluid_audio_driver", api.newAudioDriver) &&
        find(library, "delete_fluid_audio_driver", api.deleteAudioDriver) &&
        find(library, "new_fluid_sequencer2", api.newSequencer) &&
        find(library, "delete_fluid_sequencer", api.deleteSequencer) &&
        find(library, "fluid_sequencer_register_fluidsynth", api.registerSynth) &&
        find(library, "fluid_sequencer_get_tick", api.tick) &&
        find(library, "fluid_sequencer_set_time_scale", api.setTimeScale) &&
        find(library, "fluid_sequencer_send_at", api.sendAt) &&
        find(library, "new_fluid_event", api.newEvent) &&
        find(library, "delete_fluid_event", api.deleteEvent) &&
        find(library, "fluid_event_set_source", api.setSource) &&
        find(library, "fluid_event_set_dest", api.setDestination) &&
        find(library, "fluid_event_noteon", api.noteOn) &&
        find(library, "fluid_event_noteoff", api.noteOff) &&
        find(library, "fluid_event_pitch_bend", api.pitchBend) &&
        find(library, "fluid_set_log_function", api.setLogFunction);
    if (!complete)
        return std::nullopt;
    // Levels from panic (0) to debug (4).
    for (int level = 0; level <= 4; ++level)
        api.setLogFunction(level, quiet, nullptr);
    return api;
}

}  // namespace FluidSynth
