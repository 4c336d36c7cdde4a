/*
 * Turns a touched place, a pitch class or a harmonic's kind into whole semitones, and clamps such
 * a shift to fit a note's byte.
 */
#include "music/HarmonicPitch.h"

#include <algorithm>
#include <cmath>

namespace HarmonicPitch {

int overFret(double frets)
{
    if (!(frets > 0))
        return 0;
    // The share of the string between the touch and the fretted end.
    const double place = 1.0 - std::pow(2.0, -frets / 12.0);
    int best = 2;
    double nearest = 1.0;
    for (int partial = 2; partial <= 8; ++partial)
        for (int node = 1; node < partial; ++node) {
            const double distance = std::abs(place - static_cast<double>(node) / partial);
            // The margin keeps the lowest partial where nodes coincide, as 2/4 does with 1/2.
            if (distance < nearest - 1e-9) {
                nearest = distance;
                best = partial;
            }
        }
    return static_cast<int>(std::lround(12.0 * std::log2(best)));
}

int artificial(int fretted, int pitchClass, int octave)
{
    // Adding 12 lifts a negative remainder: pitch class 0 over fretted 64 gives -4, then 8.
    const int within = ((pitchClass - fretted) % 12 + 12) % 12;
    return within + 12 * octave;
}

std::uint8_t stored(int shift)
{
    return static_cast<std::uint8_t>(std::clamp(shift, 0, 127));
}

int usual(Song::Harmonic kind, int fret)
{
    if (kind == Song::Harmonic::None)
        return 0;
    // Fret 7 sounds 19 above the open string, so 12 above the fretted note; fret 12 gives 0.
    if (kind == Song::Harmonic::Natural)
        return fret > 0 && overFret(fret) > fret ? overFret(fret) - fret : 0;
    return 12;
}

}  // namespace HarmonicPitch
