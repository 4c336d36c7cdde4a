#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a test hears in a rendered WAV file: where notes begin and at what
// pitch, found with a small analysis of its own (no library of sound).
namespace SoundAnalysis {

// The left channel of a 44,100 Hz 16-bit stereo WAV file's bytes, as
// values -1..1; nothing when the header is not that of such a file.
std::optional<std::vector<double>> leftChannel(const std::string& wav);

// Where a note begins within [fromMs, toMs): the first frame of a quarter
// of a millisecond whose amplitude comes to a hundredth of the loudest one
// there; nothing in silence. The window must
// hold the note's attack and begin in what is near silence beside it.
std::optional<double> onsetMs(const std::vector<double>& samples, double fromMs, double toMs);

// The fundamental frequency (Hz) of the sound in [fromMs, fromMs + 80 ms),
// by the normalised difference of the signal with itself (autocorrelation)
// between 50 and 1000 Hz; nothing when it has none.
std::optional<double> fundamentalHz(const std::vector<double>& samples, double fromMs);

// The largest absolute value.
double peak(const std::vector<double>& samples);

}  // namespace SoundAnalysis
