/*
 * Builds chord names from a root's name and the chart's type name; the capo form joins two names
 * made by the same chordName.
 */
#include "chords/SoundingName.h"

#include "chords/Pitches.h"

namespace SoundingName {

std::string chordName(int root, std::string_view chartName)
{
    const std::size_t first = chartName.find_first_not_of(' ');
    // A chart name of blanks alone gives an empty type, leaving just the root's name.
    const std::string_view type = first == std::string_view::npos
                                      ? std::string_view()
                                      : chartName.substr(first, chartName.find_last_not_of(' ') - first + 1);
    return std::string(Pitches::name(root)) + std::string(type);
}

std::string underCapo(int soundingRoot, std::string_view chartName, int capo)
{
    const int shapeRoot = Pitches::transposed(soundingRoot, -capo);
    return chordName(shapeRoot, chartName) + " shape, sounds " + chordName(soundingRoot, chartName);
}

}  // namespace SoundingName
