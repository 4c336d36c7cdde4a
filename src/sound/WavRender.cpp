/*
 * Renders a tab to WAV bytes in parts: a schedule fixes the length, then the synthesizer fills one
 * reused block per call.
 */
#include "sound/WavRender.h"

#include <algorithm>

#include "sound/Schedule.h"
#include "sound/Synthesizer.h"
#include "sound/WavFormat.h"

namespace WavRender {

Rendering::Rendering(Synthesizer& synthesizer, const Music::Piece& piece) : synthesizer_(synthesizer)
{
    const Schedule::Plan plan = Schedule::forWholeTab(piece);
    synthesizer_.scheduleForRendering(plan.events);
    frames_ = WavFormat::framesIn(plan.endMs);
}

void Rendering::renderNext(const Sink& sink, std::uint32_t most)
{
    // The header goes out alone, so a plan of zero frames still yields a file before finished()
    // turns true.
    if (!started_) {
        started_ = true;
        sink(WavFormat::header(frames_));
        return;
    }
    // The last block is shorter: 20,000 frames come as 16,384 and then 3,616.
    const std::uint32_t count = std::min(most, frames_ - done_);
    block_.resize(std::size_t{count} * WavFormat::channels);
    synthesizer_.render(block_);
    sink(WavFormat::bytesOf(block_));
    done_ += count;
}

std::string render(Synthesizer& synthesizer, const Music::Piece& piece)
{
    Rendering rendering(synthesizer, piece);
    std::string bytes;
    while (!rendering.finished())
        rendering.renderNext([&](std::string_view part) { bytes += part; });
    return bytes;
}

}  // namespace WavRender
