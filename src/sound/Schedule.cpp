#include "sound/Schedule.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Schedule {
namespace {

constexpr double bendPointMs = 10;    // a glide is sent as a pitch bend this often
constexpr double vibratoHz = 6;
constexpr double vibratoDepth = 0.25;  // semitones either way

// The pitch moving in a straight line from one offset to another over
// [fromMs, toMs); it stands at `to` from toMs on.
void glide(SoundEvents::Note& note, double fromMs, double toMs, double from, double to)
{
    for (double at = fromMs; at < toMs; at += bendPointMs)
        note.bends.push_back({at, from + (to - from) * (at - fromMs) / (toMs - fromMs)});
    note.bends.push_back({toMs, to});
}

void vibrato(SoundEvents::Note& note, double fromMs, double toMs, double around)
{
    const double pointMs = 1000 / (vibratoHz * 8);
    for (double at = fromMs; at < toMs; at += pointMs)
        note.bends.push_back(
            {at, around + vibratoDepth * std::sin(2 * std::numbers::pi * vibratoHz * (at - fromMs) / 1000)});
    note.bends.push_back({toMs, around});
}

int velocityOf(const Music::Note& note)
{
    if (note.muted)
        return mutedVelocity;
    switch (note.approach) {
    case Music::Approach::HammerOn:
    case Music::Approach::PullOff:
    case Music::Approach::Slide:
        return legatoVelocity;
    default:
        return pickedVelocity;
    }
}

Plan build(const Music::Piece& piece, int fromStep)
{
    Plan plan;
    plan.msPerStep = piece.secondsPerStep() * 1000;
    const auto msOf = [&](int step) { return (step - fromStep) * plan.msPerStep; };
    // For every note of the piece, the sound it is heard in; -1 when none.
    std::vector<int> soundOf(piece.notes.size(), -1);
    for (std::size_t i = 0; i < piece.notes.size(); ++i) {
        const Music::Note& note = piece.notes[i];
        if (note.start < fromStep)
            continue;
        const double startMs = msOf(note.start);
        const double endMs = msOf(note.start + note.length);
        const int before = note.from >= 0 ? soundOf[note.from] : -1;
        if (note.continuesSound() && before >= 0) {
            // A bend or release: the sound before goes on at the new pitch.
            SoundEvents::Note& sound = plan.notes[before];
            glide(sound, msOf(note.joinStep), startMs, piece.notes[note.from].pitch - sound.pitch,
                  note.pitch - sound.pitch);
            if (note.vibrato)
                vibrato(sound, startMs, endMs, note.pitch - sound.pitch);
            sound.endMs = endMs;
            soundOf[i] = before;
            continue;
        }
        if (note.approach == Music::Approach::Slide && before >= 0) {
            SoundEvents::Note& sound = plan.notes[before];
            glide(sound, msOf(note.joinStep), startMs, piece.notes[note.from].pitch - sound.pitch,
                  note.pitch - sound.pitch);
        }
        SoundEvents::Note sound{note.string, note.pitch, startMs, endMs, velocityOf(note), {}};
        if (note.muted)
            sound.endMs = std::min(endMs, startMs + mutedMs);
        if (note.vibrato)
            vibrato(sound, startMs, sound.endMs, 0);
        soundOf[i] = static_cast<int>(plan.notes.size());
        plan.notes.push_back(std::move(sound));
    }
    return plan;
}

}  // namespace

Plan forPlayback(const Music::Piece& piece, int fromStep)
{
    Plan plan = build(piece, fromStep);
    int lastStart = -1;
    int lastLength = 0;
    for (const auto& note : piece.notes)
        if (note.start >= fromStep) {
            if (note.start > lastStart)
                lastLength = 0;
            lastStart = std::max(lastStart, note.start);
            if (note.start == lastStart)
                lastLength = std::max(lastLength, note.length);
        }
    if (lastStart < 0)
        return Plan{};
    plan.endMs = (lastStart - fromStep) * plan.msPerStep + std::min(lastLength * plan.msPerStep, lastNoteMs);
    for (auto& sound : plan.notes) {
        sound.endMs = std::min(sound.endMs, plan.endMs);
        std::erase_if(sound.bends, [&](const SoundEvents::Bend& bend) { return bend.atMs > plan.endMs; });
    }
    for (int step = fromStep; step <= lastStart; ++step)
        plan.path.push_back(piece.places[step]);
    return plan;
}

Plan forWholeTab(const Music::Piece& piece)
{
    Plan plan = build(piece, 0);
    plan.endMs = piece.steps * plan.msPerStep;
    return plan;
}

}  // namespace Schedule
