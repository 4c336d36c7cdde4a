#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "music/TabMusic.h"

class Synthesizer;

// The whole tab as a WAV file, rendered by the synthesizer as fast as it
// goes, a block at a time: the file never stands whole in memory.
namespace WavRender {

// Takes the next bytes of the file.
using Sink = std::function<void(std::string_view bytes)>;

class Rendering {
public:
    // Hands every note of the tab to the synthesizer, which then renders
    // nothing else.
    Rendering(Synthesizer& synthesizer, const Music::Piece& piece);

    // The frames of the whole file, and those rendered so far.
    std::uint32_t frames() const { return frames_; }
    std::uint32_t framesDone() const { return done_; }
    bool finished() const { return started_ && done_ == frames_; }

    // Hands the sink the next part of the file: first the header, then the
    // next frames, at most `most` of them.
    void renderNext(const Sink& sink, std::uint32_t most = blockFrames);

    static constexpr std::uint32_t blockFrames = 16384;

private:
    Synthesizer& synthesizer_;
    std::uint32_t frames_;
    std::uint32_t done_ = 0;
    bool started_ = false;
    std::vector<std::int16_t> block_;
};

// The whole file's bytes at once: 44,100 Hz, 16-bit stereo, as long as the
// tab. For short tabs (tests, benchmarks).
std::string render(Synthesizer& synthesizer, const Music::Piece& piece);

}  // namespace WavRender
