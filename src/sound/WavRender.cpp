/*
 * Turns a tab into the bytes of a complete WAV file held in memory. `file` finds the sound setup,
 * reads the music from the document and hands both to `render`, which schedules the events, lays
 * down the header and fills in the samples block by block. `missing` makes the same search without
 * rendering.
 */
#include "sound/WavRender.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <variant>
#include <vector>

#include "core/Failure.h"
#include "sound/Schedule.h"
#include "sound/Synthesizer.h"
#include "sound/WavFormat.h"

namespace WavRender {

std::string render(const SoundSetup::Found& sound, const Music::Piece& piece)
{
    const Schedule::Plan plan = Schedule::forWholeTab(piece);
    Synthesizer synthesizer(sound.api, sound.soundFont);
    synthesizer.scheduleForRendering(plan.events);
    // The length is fixed before rendering, as the header needs it: 1500 ms give 66,150 frames.
    const auto frames = static_cast<std::uint32_t>(std::lround(plan.endMs * WavFormat::sampleRate / 1000));
    std::string bytes = WavFormat::header(frames);
    bytes.resize(WavFormat::headerSize + std::size_t{frames} * WavFormat::bytesPerFrame);
    constexpr std::uint32_t blockFrames = 4096;
    std::vector<std::int16_t> block(blockFrames * WavFormat::channels);
    for (std::uint32_t done = 0; done < frames; done += blockFrames) {
        // The last block may be short: 10,000 frames go as 4096, 4096 and 1808.
        const std::uint32_t count = std::min(blockFrames, frames - done);
        synthesizer.render(std::span(block).first(count * WavFormat::channels));
        std::memcpy(bytes.data() + WavFormat::headerSize + std::size_t{done} * WavFormat::bytesPerFrame,
                    block.data(), std::size_t{count} * WavFormat::bytesPerFrame);
    }
    return bytes;
}

std::optional<std::string_view> missing()
{
    const auto found = SoundSetup::find();
    if (const auto* problem = std::get_if<SoundSetup::Problem>(&found))
        return SoundSetup::message(*problem);
    return std::nullopt;
}

std::string file(const TabDocument& document)
{
    const auto found = SoundSetup::find();
    if (!std::holds_alternative<SoundSetup::Found>(found))
        throw Failure(FailureMessage::FileNotFound);
    // A std::runtime_error from reading the music is reported like one from the synthesizer.
    try {
        return render(std::get<SoundSetup::Found>(found), Music::read(document));
    } catch (const std::runtime_error&) {
        throw Failure(FailureMessage::BadFileFormat);
    }
}

}  // namespace WavRender
