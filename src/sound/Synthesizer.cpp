/*
 * Builds a FluidSynth synthesizer and sequencer and turns timed events into sounding frames.
 * `schedule` fixes the start frame and passes each event through `send`, which converts
 * milliseconds to the sequencer's frame count. Nothing sounds until frames are rendered, by the
 * driver that `startDevice` makes or by calls to `render`. The constructor and destructor own the
 * library's objects and free them in the order their dependencies need.
 */
#include "sound/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "music/MidiFile.h"
#include "sound/WavFormat.h"

namespace {

// The sound of the MIDI file: its one channel and its program.
constexpr int channel = MidiFile::channel;

}  // namespace

Synthesizer::Synthesizer(const FluidSynth::Api& api, Library& library, const std::string& soundFont)
    : api_(api), library_(library)
{
    const auto capture = library_.captureOutput();
    settings_ = api_.newSettings();
    if (!settings_)
        throw std::runtime_error("no synthesizer settings");
    // The settings come before `newSynth`, which reads them as it creates the synthesizer. The
    // rate has to be that of WavFormat, since all times here are counted in its frames.
    api_.setNumber(settings_, "synth.sample-rate", WavFormat::sampleRate);
    // Only the samples of the guitar are read from the SoundFont: the first
    // note comes sooner.
    api_.setInteger(settings_, "synth.dynamic-sample-loading", 1);
    api_.setNumber(settings_, "synth.gain", 0.6);
    synth_ = api_.newSynth(settings_);
    // A constructor that throws gets no destructor call, so this and each later failure deletes by
    // hand what was made before it.
    if (!synth_) {
        api_.deleteSettings(settings_);
        throw std::runtime_error("no synthesizer");
    }
    if (api_.loadSoundFont(synth_, soundFont.c_str(), 1) == FLUID_FAILED) {
        api_.deleteSynth(synth_);
        api_.deleteSettings(settings_);
        throw std::runtime_error("SoundFont not loaded");
    }
    api_.programChange(synth_, channel, MidiFile::program);
    api_.pitchWheelSensitivity(synth_, channel, Music::bendRange);
    // Its time runs with the samples rendered, not with the clock.
    sequencer_ = api_.newSequencer(0);
    if (sequencer_)
        synthClient_ = api_.registerSynth(sequencer_, synth_);
    if (!sequencer_ || synthClient_ < 0) {
        // Without its sequencer the synthesizer would play nothing.
        if (sequencer_)
            api_.deleteSequencer(sequencer_);
        api_.deleteSynth(synth_);
        api_.deleteSettings(settings_);
        throw std::runtime_error("no sequencer");
    }
    // One tick is now one frame, so `send` can pass frame numbers as times.
    api_.setTimeScale(sequencer_, WavFormat::sampleRate);
}

Synthesizer::~Synthesizer()
{
    const auto capture = library_.captureOutput();
    // The driver goes first because its thread renders from the synthesizer; the sequencer goes
    // before the synthesizer registered with it.
    if (driver_)
        api_.deleteAudioDriver(driver_);
    api_.deleteSequencer(sequencer_);
    api_.deleteSynth(synth_);
    api_.deleteSettings(settings_);
}

bool Synthesizer::startDevice()
{
    const auto capture = library_.captureOutput();
    for (const char* name : {"pipewire", "pulseaudio", "alsa"}) {
        if (api_.setString(settings_, "audio.driver", name) != FLUID_OK)
            continue;  // not built into this library
        if ((driver_ = api_.newAudioDriver(settings_, synth_)))
            break;
    }
    return driver_ != nullptr;
}

void Synthesizer::send(FluidSynth::Event* event, double atMs)
{
    // With a start frame of 882 (20 ms of lead from tick 0), an event at 500 ms goes to 882 +
    // 22050 - 128 = 22804.
    const double frame = startFrame_ + atMs * WavFormat::sampleRate / 1000 - handOverFrames;
    // A negative frame would wrap to a huge unsigned time, so it becomes 0. The last argument
    // makes the time absolute.
    api_.sendAt(sequencer_, event, static_cast<unsigned>(std::max(0L, std::lround(frame))), 1);
}

void Synthesizer::schedule(const std::vector<Schedule::Timed>& events, double leadMs)
{
    const auto capture = library_.captureOutput();
    startFrame_ = api_.tick(sequencer_) + leadMs * WavFormat::sampleRate / 1000;
    // One event object serves the whole list, refilled for each send; the sequencer keeps its own
    // copy.
    std::unique_ptr<FluidSynth::Event, void (*)(FluidSynth::Event*)> event(api_.newEvent(), api_.deleteEvent);
    api_.setSource(event.get(), -1);
    api_.setDestination(event.get(), synthClient_);
    for (const auto& [atMs, sound] : events) {
        const auto key = static_cast<short>(sound.key);
        switch (sound.kind) {
        case Music::SoundEvent::Kind::NoteOn:
            api_.noteOn(event.get(), channel, key, static_cast<short>(sound.velocity));
            send(event.get(), atMs);
            break;
        case Music::SoundEvent::Kind::NoteOff:
            // A little early, so that the same key struck anew then is
            // not ended with it.
            api_.noteOff(event.get(), channel, key);
            // A millisecond is about 44 frames; the limit of 0 keeps the end from falling before
            // the start of the events.
            send(event.get(), std::max(0.0, atMs - 1));
            break;
        case Music::SoundEvent::Kind::PitchBend:
            api_.pitchBend(event.get(), channel, Music::wheelCentre + sound.bend);
            send(event.get(), atMs);
            break;
        }
    }
}

void Synthesizer::scheduleForRendering(const std::vector<Schedule::Timed>& events)
{
    // This lead of 128 frames cancels what `send` subtracts, so an event at 0 ms is due at the
    // present tick. The 128 frames rendered next are thrown away, and the caller's first `render`
    // begins where the events do.
    schedule(events, handOverFrames * 1000.0 / WavFormat::sampleRate);
    std::vector<std::int16_t> skipped(handOverFrames * WavFormat::channels);
    render(skipped);
}

void Synthesizer::render(std::span<std::int16_t> samples)
{
    const auto capture = library_.captureOutput();
    const int frames = static_cast<int>(samples.size() / WavFormat::channels);
    // Left and right share one buffer: offsets 0 and 1 with a step of 2 put frame i at samples 2i
    // and 2i + 1.
    api_.writeS16(synth_, frames, samples.data(), 0, 2, samples.data(), 1, 2);
}
