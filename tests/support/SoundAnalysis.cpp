/*
 * Measures rendered sound for tests: decodes the left channel of a WAV file to numbers, then finds
 * when a sound begins, what pitch it has and how high its peak is. The measurements take the
 * decoded samples and times in milliseconds, and convert these to sample positions at one fixed
 * rate, which the decoder demands of the file. Where there is nothing to measure, the start and
 * the pitch come back empty.
 */
#include "support/SoundAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace SoundAnalysis {
namespace {

constexpr double rate = 44100;

// Rounds down, and takes times before the start as 0: 0.25 ms is 11 samples, 80 ms is 3528.
std::size_t sampleAt(double ms)
{
    return static_cast<std::size_t>(std::max(0.0, ms) * rate / 1000);
}

// The mean of the squares, so a power and not an amplitude. It divides by `count` even where the
// samples end sooner, which makes a cut-off frame count as padded with silence.
double loudness(const std::vector<double>& samples, std::size_t from, std::size_t count)
{
    double sum = 0;
    for (std::size_t i = from; i < std::min(samples.size(), from + count); ++i)
        sum += samples[i] * samples[i];
    return sum / static_cast<double>(count);
}

std::uint32_t word(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

}  // namespace

std::optional<std::vector<double>> leftChannel(const std::string& wav)
{
    // The length is tested first, so the reads after it stay within the string. The word at 20
    // holds two 16-bit fields, format 1 (PCM) and 2 channels; the one at 32 holds 4 bytes per
    // sample pair and 16 bits per sample. Extra chunks before the data are refused, as the data
    // must start at byte 44.
    if (wav.size() < 44 || wav.compare(0, 4, "RIFF") != 0 || wav.compare(8, 8, "WAVEfmt ") != 0 ||
        word(wav, 20) != (1u | (2u << 16)) || word(wav, 24) != 44100 || word(wav, 32) != (4u | (16u << 16)) ||
        wav.compare(36, 4, "data") != 0 || word(wav, 40) != wav.size() - 44)
        return std::nullopt;
    std::vector<double> samples((wav.size() - 44) / 4);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        std::int16_t value = 0;
        // Each step of 4 bytes holds a left and a right sample; only the first two bytes are read.
        std::memcpy(&value, wav.data() + 44 + 4 * i, 2);
        samples[i] = value / 32768.0;
    }
    return samples;
}

std::optional<double> onsetMs(const std::vector<double>& samples, double fromMs, double toMs)
{
    const std::size_t frame = sampleAt(0.25);
    const std::size_t from = sampleAt(fromMs);
    const std::size_t to = std::min(sampleAt(toMs), samples.size());
    double loudest = 0;
    // A first pass finds the loudest frame, because the threshold of the second is relative to it
    // and so does not depend on the volume.
    for (std::size_t at = from; at < to; at += frame)
        loudest = std::max(loudest, loudness(samples, at, frame));
    if (loudest <= 0)
        return std::nullopt;
    for (std::size_t at = from; at < to; at += frame)
        if (loudness(samples, at, frame) >= loudest / 100000)
            return at * 1000 / rate;
    return std::nullopt;
}

std::optional<double> fundamentalHz(const std::vector<double>& samples, double fromMs)
{
    const std::size_t from = sampleAt(fromMs);
    const std::size_t window = sampleAt(80);
    // Lags from 44 to 882 samples are searched, which limits the pitch to roughly 50 to 1000 Hz.
    const auto shortest = static_cast<std::size_t>(rate / 1000);
    const auto longest = static_cast<std::size_t>(rate / 50);
    if (from + window + longest > samples.size())
        return std::nullopt;
    // d(lag) = sum (x[i] - x[i + lag])^2, normalised by its running mean, so
    // that the first deep dip is the period and not a multiple of it.
    std::vector<double> difference(longest + 2, 1);
    double running = 0;
    for (std::size_t lag = 1; lag <= longest + 1; ++lag) {
        double sum = 0;
        for (std::size_t i = from; i < from + window; ++i) {
            const double d = samples[i] - samples[i + lag];
            sum += d * d;
        }
        running += sum;
        // In silence the running sum is 0 and the value 1 stands for no likeness, so no dip is
        // found.
        difference[lag] = running > 0 ? sum * static_cast<double>(lag) / running : 1;
    }
    for (std::size_t lag = shortest; lag <= longest; ++lag) {
        if (difference[lag] >= 0.2)
            continue;
        // The first lag under the threshold is still on the slope, so walk down to the bottom of
        // the dip.
        while (lag + 1 <= longest && difference[lag + 1] < difference[lag])
            ++lag;
        // The dip's true place between samples, from the parabola through
        // it and its neighbours.
        const double a = difference[lag - 1], b = difference[lag], c = difference[lag + 1];
        const double denominator = a - 2 * b + c;
        // With neighbours 0.10 and 0.06 around 0.04 the shift is 0.5 * 0.04 / 0.08 = 0.25, so a
        // lag of 100 gives 44100 / 100.25, about 439.9 Hz.
        const double shift = denominator != 0 ? 0.5 * (a - c) / denominator : 0;
        return rate / (static_cast<double>(lag) + shift);
    }
    return std::nullopt;
}

double peak(const std::vector<double>& samples)
{
    double largest = 0;
    for (double value : samples)
        largest = std::max(largest, std::abs(value));
    return largest;
}

}  // namespace SoundAnalysis
