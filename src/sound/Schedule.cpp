#include "sound/Schedule.h"

#include <algorithm>
#include <array>

namespace Schedule {
namespace {

// The events from `fromStep` on, in milliseconds from there, cut at `endMs`:
// a note struck before is left out with its end, one ringing past the end
// stops there, and no bend comes after it.
std::vector<Timed> timed(const Music::Piece& piece, int fromStep, double endMs)
{
    const double msPerTick = Music::secondsPerTick(piece.tempo) * 1000;
    const int fromTick = fromStep * Music::ticksPerStep;
    std::array<int, 128> sounding{};  // notes struck from the step on, by key
    std::vector<Timed> events;
    for (const Music::SoundEvent& event : Music::perform(piece)) {
        if (event.tick < fromTick)
            continue;
        const double atMs = std::min((event.tick - fromTick) * msPerTick, endMs);
        switch (event.kind) {
        case Music::SoundEvent::Kind::NoteOn:
            if (atMs >= endMs)
                continue;
            ++sounding[event.key];
            break;
        case Music::SoundEvent::Kind::NoteOff:
            if (sounding[event.key] == 0)
                continue;
            --sounding[event.key];
            break;
        case Music::SoundEvent::Kind::PitchBend:
            if (atMs >= endMs)
                continue;
            break;
        }
        events.push_back({atMs, event});
    }
    // The sequencer keeps no order among events of one moment: of the bends
    // at one moment only the last, which is the one meant, is sent.
    std::vector<Timed> sent;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const bool bend = events[i].event.kind == Music::SoundEvent::Kind::PitchBend;
        const bool overtaken = i + 1 < events.size() && events[i + 1].atMs == events[i].atMs &&
                               events[i + 1].event.kind == Music::SoundEvent::Kind::PitchBend;
        if (!bend || !overtaken)
            sent.push_back(events[i]);
    }
    return sent;
}

}  // namespace

Plan forPlayback(const Music::Piece& piece, int fromStep)
{
    int lastStart = -1;
    int lastLength = 0;
    for (const auto& note : piece.notes) {
        if (note.start < fromStep)
            continue;
        if (note.start > lastStart)
            lastLength = 0;
        lastStart = note.start;
        lastLength = std::max(lastLength, note.length);
    }
    if (lastStart < 0)
        return Plan{};
    Plan plan;
    plan.msPerStep = piece.secondsPerStep() * 1000;
    plan.endMs = (lastStart - fromStep) * plan.msPerStep + std::min(lastLength * plan.msPerStep, lastNoteMs);
    plan.events = timed(piece, fromStep, plan.endMs);
    for (int step = fromStep; step <= lastStart; ++step)
        plan.path.push_back(piece.places[step]);
    return plan;
}

Plan forWholeTab(const Music::Piece& piece)
{
    Plan plan;
    plan.msPerStep = piece.secondsPerStep() * 1000;
    plan.endMs = piece.steps * plan.msPerStep;
    plan.events = timed(piece, 0, plan.endMs);
    return plan;
}

}  // namespace Schedule
