// The chord chart that comes with the program: well formed, and one record
// for each interval set, so that no set is given two names.
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "files/ItemReader.h"

namespace {

std::string shippedChart()
{
    // Binary mode, so that line ends come through unchanged.
    std::ifstream in(std::string(FRETLY_DATA_DIR) + "/chdcht.dat", std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Reads the chart strictly in file order: the count, then six numbers and a name a record.
TEST(ShippedChordChart, HoldsOneRecordForEachIntervalSet)
{
    const std::string text = shippedChart();
    ItemReader chart(text);
    const int records = chart.number();
    EXPECT_GE(records, 90);
    std::map<std::set<int>, std::string> names;
    for (int record = 0; record < records; ++record) {
        std::set<int> intervals;
        int notes = 0;
        for (int place = 0; place < 6; ++place) {
            const int interval = chart.number();
            ASSERT_GE(interval, 0);
            ASSERT_LE(interval, 12);
            // Zeros are left out, so a chord of fewer than six intervals has the same set wherever
            // its zeros stand.
            if (interval != 0) {
                intervals.insert(interval);
                ++notes;
            }
        }
        const std::string name = chart.text();
        SCOPED_TRACE("record " + std::to_string(record + 1) + ", \"" + name + "\"");
        // The set drops repeats: 1, 5, 5 counts three notes but holds two intervals.
        EXPECT_EQ(notes, static_cast<int>(intervals.size())) << "an interval listed twice";
        EXPECT_TRUE(intervals.contains(1)) << "every chord holds its root";
        EXPECT_LE(name.size(), 9u) << "fits the Possible Chords column beside another";
        // `emplace` leaves an earlier entry as it is, so on a clash `earlier` holds the first
        // record's name.
        const auto [earlier, added] = names.emplace(intervals, name);
        EXPECT_TRUE(added) << "the set of \"" << earlier->second << "\" again";
    }
    // Fails when the count is lower than the records.
    EXPECT_TRUE(chart.atEnd());
}

}  // namespace
