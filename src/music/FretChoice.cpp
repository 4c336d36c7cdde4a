#include "music/FretChoice.h"

#include <algorithm>
#include <numeric>

namespace FretChoice {
namespace {

// The pitch moved by octaves into what the strings reach.
int playable(int pitch, const std::vector<int>& tuning, int capo)
{
    const int lowest = *std::min_element(tuning.begin(), tuning.end()) + capo;
    const int highest = *std::max_element(tuning.begin(), tuning.end()) + capo + highestFret;
    while (pitch < lowest)
        pitch += 12;
    while (pitch > highest)
        pitch -= 12;
    return pitch;
}

}  // namespace

std::vector<Place> choose(const std::vector<int>& pitches, const std::vector<int>& tuning, int capo)
{
    std::vector<Place> places(pitches.size(), Place{0, 0});
    if (tuning.empty())
        return places;
    // The highest pitch first, each on the free string where it lies
    // lowest on the neck (the higher string when two are as low).
    std::vector<std::size_t> order(pitches.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return pitches[a] > pitches[b]; });
    std::vector<bool> taken(tuning.size(), false);
    for (const std::size_t index : order) {
        const int pitch = playable(pitches[index], tuning, capo);
        int best = -1;
        for (std::size_t string = 0; string < tuning.size(); ++string) {
            const int fret = pitch - tuning[string] - capo;
            if (taken[string] || fret < 0 || fret > highestFret)
                continue;
            if (best < 0 || fret < places[index].fret) {
                best = static_cast<int>(string);
                places[index] = {best + 1, fret};
            }
        }
        if (best >= 0)
            taken[static_cast<std::size_t>(best)] = true;
        else
            places[index] = {0, 0};
    }
    return places;
}

}  // namespace FretChoice
