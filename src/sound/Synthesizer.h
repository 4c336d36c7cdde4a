#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "seam/Library.h"
#include "sound/FluidSynthApi.h"
#include "sound/Schedule.h"

// One FluidSynth synthesizer with its SoundFont loaded, a steel-string
// guitar on its first channel, and FluidSynth's own sequencer, which
// plays scheduled notes at their times as the synthesizer renders: through
// an audio driver's thread, or by `render` for a file. While it calls the
// library, what the library and the audio systems under it print goes to
// the library's log, never onto the screen (a command that plays through a
// device captures their output for as long as their threads run).
class Synthesizer {
public:
    // Throws std::runtime_error when the synthesizer cannot be made or the
    // SoundFont not loaded.
    Synthesizer(const FluidSynth::Api& api, Library& library, const std::string& soundFont);
    ~Synthesizer();
    Synthesizer(const Synthesizer&) = delete;
    Synthesizer& operator=(const Synthesizer&) = delete;

    // Starts sound through the first audio driver that finds a device
    // (PipeWire, PulseAudio, ALSA); false when none does.
    bool startDevice();

    // The sequencer hands an event over at the start of one of the
    // synthesizer's blocks of 64 frames, and it sounds from the next block
    // on, and a note takes a little more to be heard. Every event is sent
    // two blocks earlier, and the start of a rendering is left out.
    static constexpr int handOverFrames = 128;

    // Hands the events to the sequencer, `leadMs` from its present time.
    void schedule(const std::vector<Schedule::Timed>& events, double leadMs);

    // For a file: hands the events over so that the first frame rendered
    // next is their start.
    void scheduleForRendering(const std::vector<Schedule::Timed>& events);

    // Renders the next frames as interleaved 16-bit stereo.
    void render(std::span<std::int16_t> samples);

private:
    void send(FluidSynth::Event* event, double atMs);

    FluidSynth::Api api_;
    Library& library_;
    FluidSynth::Settings* settings_ = nullptr;
    FluidSynth::Synth* synth_ = nullptr;
    FluidSynth::Sequencer* sequencer_ = nullptr;
    FluidSynth::AudioDriver* driver_ = nullptr;
    FluidSynth::SequencerClient synthClient_ = -1;
    double startFrame_ = 0;  // the sequencer counts frames
};
