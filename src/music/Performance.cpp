#include "music/Performance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Music {
namespace {

constexpr int glideTicks = ticksPerStep / 8;    // the wheel moves this often in a glide
constexpr int vibratoTicks = ticksPerStep / 4;  // and in a vibrato
constexpr int vibratoPeriodTicks = 2 * ticksPerStep;
constexpr double vibratoDepth = 0.25;           // semitones either way

int keyOf(int pitch)
{
    return std::clamp(pitch, 0, 127);
}

int velocityOf(const Note& note)
{
    if (note.muted)
        return mutedVelocity;
    if (note.tapped || note.approach != Approach::Picked)
        return legatoVelocity;
    return pickedVelocity;
}

// One channel holds one sound a key. When two strings sound the same key,
// the second strikes it again and the key ends with the last of the two: the
// first one's end does not cut the second short.
std::vector<SoundEvent> unisonsJoined(std::vector<SoundEvent> events)
{
    std::array<int, 128> sounding{};
    std::vector<SoundEvent> out;
    out.reserve(events.size());
    for (const SoundEvent& event : events) {
        int& count = sounding[static_cast<std::size_t>(event.key)];
        if (event.kind == SoundEvent::Kind::NoteOn) {
            if (count++ > 0)
                out.push_back({SoundEvent::Kind::NoteOff, event.tick, event.key, 0, 0});
        } else if (event.kind == SoundEvent::Kind::NoteOff && --count > 0) {
            continue;
        }
        out.push_back(event);
    }
    return out;
}

class Performer {
public:
    explicit Performer(const Piece& piece) : piece_(piece), base_(piece.notes.size()), end_(piece.notes.size())
    {
        // A bend or release belongs to the sound of the note it came from:
        // the chain ends with its last note.
        for (std::size_t i = 0; i < piece.notes.size(); ++i) {
            const Note& note = piece.notes[i];
            base_[i] = note.continuesSound() && note.from >= 0 ? base_[note.from] : static_cast<int>(i);
            end_[i] = note.start + note.length;
            int& chainEnd = end_[base_[i]];
            chainEnd = std::max(chainEnd, end_[i]);
        }
    }

    std::vector<SoundEvent> run()
    {
        for (std::size_t i = 0; i < piece_.notes.size(); ++i)
            perform(static_cast<int>(i));
        std::stable_sort(events_.begin(), events_.end(), [](const SoundEvent& a, const SoundEvent& b) {
            return a.tick != b.tick ? a.tick < b.tick : a.kind < b.kind;
        });
        return unisonsJoined(std::move(events_));
    }

private:
    // Semitones from the pitch its chain was struck at.
    double offsetOf(int note) const { return piece_.notes[note].pitch - piece_.notes[base_[note]].pitch; }

    void bend(int tick, double semitones) { events_.push_back({SoundEvent::Kind::PitchBend, tick, 0, 0, bendOf(semitones)}); }

    void glide(int fromTick, int toTick, double from, double to)
    {
        const int moves = std::max(1, (toTick - fromTick) / glideTicks);
        for (int k = 1; k <= moves; ++k)
            bend(fromTick + (toTick - fromTick) * k / moves, from + (to - from) * k / moves);
    }

    void vibrato(int fromTick, int toTick, double around)
    {
        for (int tick = fromTick + vibratoTicks; tick < toTick; tick += vibratoTicks) {
            const double phase = 2 * std::numbers::pi * (tick - fromTick) / vibratoPeriodTicks;
            bend(tick, around + vibratoDepth * std::sin(phase));
        }
        bend(toTick, around);
    }

    void perform(int index)
    {
        const Note& note = piece_.notes[index];
        const int start = note.start * ticksPerStep;
        const int end = (note.start + note.length) * ticksPerStep;
        if (note.continuesSound()) {
            glide(note.joinStep * ticksPerStep, start, offsetOf(note.from), offsetOf(index));
            bent_[base_[index]] = true;
        } else {
            if (note.approach == Approach::Slide && note.from >= 0) {
                const Note& before = piece_.notes[note.from];
                glide(note.joinStep * ticksPerStep, start, offsetOf(note.from),
                      offsetOf(note.from) + note.pitch - before.pitch);
                bend(start, 0);
            }
            const int chainEnd = end_[index] * ticksPerStep;
            events_.push_back({SoundEvent::Kind::NoteOn, start, keyOf(note.pitch), velocityOf(note), 0});
            events_.push_back({SoundEvent::Kind::NoteOff, note.muted ? std::min(chainEnd, start + mutedTicks) : chainEnd,
                               keyOf(note.pitch), 0, 0});
        }
        if (note.vibrato) {
            vibrato(start, end, offsetOf(index));
            bent_[base_[index]] = true;
        }
        // The wheel goes back once the bent sound has ended.
        if (bent_[base_[index]] && end_[base_[index]] == note.start + note.length)
            bend(end, 0);
    }

    const Piece& piece_;
    std::vector<int> base_;  // the note whose sound each note is part of
    std::vector<int> end_;   // the step each sound ends at (for a chain's first note, the chain's end)
    std::vector<bool> bent_ = std::vector<bool>(piece_.notes.size());
    std::vector<SoundEvent> events_;
};

}  // namespace

int bendOf(double semitones)
{
    const long value = std::lround(semitones / bendRange * 8192.0);
    return static_cast<int>(std::clamp(value, -8192L, 8191L));
}

std::vector<SoundEvent> perform(const Piece& piece)
{
    return Performer(piece).run();
}

}  // namespace Music
