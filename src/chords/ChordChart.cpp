#include "chords/ChordChart.h"

#include <optional>

#include "core/Failure.h"
#include "files/ItemReader.h"

namespace ChordChart {
namespace {

constexpr int intervalsPerRecord = 6;
constexpr int highestInterval = 12;

// Nothing when a number is out of range: such a record matches no notes.
std::optional<int> recordMask(ItemReader& chart)
{
    std::optional<int> mask = 0;
    for (int i = 0; i < intervalsPerRecord; ++i) {
        const int interval = chart.number();
        if (interval < 0 || interval > highestInterval)
            mask.reset();
        else if (mask && interval != 0)
            *mask += maskOf(interval);  // a number listed twice counts twice
    }
    return mask;
}

}  // namespace

int maskOf(int interval)
{
    return 1 << interval;
}

void forEachMatch(ItemReader& chart, int mask, const std::function<void(const std::string& name)>& matched)
{
    chart.rewind();
    const int records = chart.number();
    if (records < 0)
        throw Failure(FailureMessage::BadFileFormat);
    for (int record = 0; record < records; ++record) {
        const std::optional<int> recordsMask = recordMask(chart);
        const std::string name = chart.text();
        if (recordsMask == mask)
            matched(name);
    }
}

}  // namespace ChordChart
