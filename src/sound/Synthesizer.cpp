#include "sound/Synthesizer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "sound/WavFormat.h"

namespace {

constexpr int steelStringGuitar = 25;  // General MIDI program, counted from 0
constexpr int bendRange = 24;          // semitones of the pitch wheel: long slides fit
constexpr int strings = 6;

int wheelValue(double semitones)
{
    const double value = 8192.0 + semitones / bendRange * 8192.0;
    return std::clamp(static_cast<int>(std::lround(value)), 0, 16383);
}

}  // namespace

Synthesizer::Synthesizer(const FluidSynth::Api& api, const std::filesystem::path& soundFont) : api_(api)
{
    settings_ = api_.newSettings();
    if (!settings_)
        throw std::runtime_error("no synthesizer settings");
    api_.setNumber(settings_, "synth.sample-rate", WavFormat::sampleRate);
    // Only the samples of the guitar are read from the SoundFont: the first
    // note comes sooner.
    api_.setInteger(settings_, "synth.dynamic-sample-loading", 1);
    api_.setNumber(settings_, "synth.gain", 0.6);
    synth_ = api_.newSynth(settings_);
    if (!synth_) {
        api_.deleteSettings(settings_);
        throw std::runtime_error("no synthesizer");
    }
    if (api_.loadSoundFont(synth_, soundFont.c_str(), 1) < 0) {
        api_.deleteSynth(synth_);
        api_.deleteSettings(settings_);
        throw std::runtime_error("SoundFont not loaded");
    }
    for (int channel = 0; channel < strings; ++channel) {
        api_.programChange(synth_, channel, steelStringGuitar);
        api_.pitchWheelSensitivity(synth_, channel, bendRange);
    }
    // Its time runs with the samples rendered, not with the clock.
    sequencer_ = api_.newSequencer(0);
    synthClient_ = api_.registerSynth(sequencer_, synth_);
}

Synthesizer::~Synthesizer()
{
    if (driver_)
        api_.deleteAudioDriver(driver_);
    api_.deleteSequencer(sequencer_);
    api_.deleteSynth(synth_);
    api_.deleteSettings(settings_);
}

bool Synthesizer::startDevice()
{
    // The sound systems' own libraries print their complaints to standard
    // error, which is the terminal's screen: they go nowhere meanwhile.
    const int screen = ::dup(STDERR_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (screen >= 0 && nowhere >= 0)
        ::dup2(nowhere, STDERR_FILENO);
    for (const char* name : {"pipewire", "pulseaudio", "alsa"}) {
        if (api_.setString(settings_, "audio.driver", name) < 0)
            continue;  // not built into this library
        if ((driver_ = api_.newAudioDriver(settings_, synth_)))
            break;
    }
    if (screen >= 0 && nowhere >= 0)
        ::dup2(screen, STDERR_FILENO);
    if (nowhere >= 0)
        ::close(nowhere);
    if (screen >= 0)
        ::close(screen);
    return driver_ != nullptr;
}

void Synthesizer::send(FluidSynth::Event* event, double atMs)
{
    api_.sendAt(sequencer_, event, static_cast<unsigned>(std::lround(startTick_ + atMs)), 1);
}

void Synthesizer::schedule(const std::vector<SoundEvents::Note>& notes, double leadMs)
{
    startTick_ = api_.tick(sequencer_) + leadMs;
    std::unique_ptr<FluidSynth::Event, void (*)(FluidSynth::Event*)> event(api_.newEvent(), api_.deleteEvent);
    api_.setSource(event.get(), -1);
    api_.setDestination(event.get(), synthClient_);
    for (const auto& note : notes) {
        api_.pitchBend(event.get(), note.string, wheelValue(0));
        send(event.get(), note.startMs);
        api_.noteOn(event.get(), note.string, static_cast<short>(note.pitch), static_cast<short>(note.velocity));
        send(event.get(), note.startMs);
        for (const auto& bend : note.bends) {
            api_.pitchBend(event.get(), note.string, wheelValue(bend.semitones));
            send(event.get(), bend.atMs);
        }
        // A little before its end, so that a note of the same key starting
        // then is not ended with it.
        api_.noteOff(event.get(), note.string, static_cast<short>(note.pitch));
        send(event.get(), std::max(note.startMs, note.endMs - 1));
    }
}

void Synthesizer::render(std::span<std::int16_t> samples)
{
    const int frames = static_cast<int>(samples.size() / WavFormat::channels);
    api_.writeS16(synth_, frames, samples.data(), 0, 2, samples.data(), 1, 2);
}
