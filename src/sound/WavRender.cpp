#include "sound/WavRender.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "sound/Schedule.h"
#include "sound/Synthesizer.h"
#include "sound/WavFormat.h"

namespace WavRender {

std::string render(const SoundSetup::Found& sound, const Music::Piece& piece)
{
    const Schedule::Plan plan = Schedule::forWholeTab(piece);
    Synthesizer synthesizer(sound.api, sound.soundFont);
    synthesizer.scheduleForRendering(plan.events);
    const auto frames = static_cast<std::uint32_t>(std::lround(plan.endMs * WavFormat::sampleRate / 1000));
    std::string bytes = WavFormat::header(frames);
    bytes.resize(WavFormat::headerSize + std::size_t{frames} * WavFormat::bytesPerFrame);
    constexpr std::uint32_t blockFrames = 4096;
    std::vector<std::int16_t> block(blockFrames * WavFormat::channels);
    for (std::uint32_t done = 0; done < frames; done += blockFrames) {
        const std::uint32_t count = std::min(blockFrames, frames - done);
        synthesizer.render(std::span(block).first(count * WavFormat::channels));
        std::memcpy(bytes.data() + WavFormat::headerSize + std::size_t{done} * WavFormat::bytesPerFrame,
                    block.data(), std::size_t{count} * WavFormat::bytesPerFrame);
    }
    return bytes;
}

}  // namespace WavRender
