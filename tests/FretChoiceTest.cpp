// Pitches without strings placed as a guitarist plays them.
#include <gtest/gtest.h>

#include "music/FretChoice.h"

namespace {

const std::vector<int> standard = {64, 59, 55, 50, 45, 40};

std::string placed(const std::vector<int>& pitches, const std::vector<int>& tuning = standard, int capo = 0)
{
    std::string text;
    for (const FretChoice::Place& place : FretChoice::choose(pitches, tuning, capo))
        text += (text.empty() ? "" : " ") + std::to_string(place.string) + ":" + std::to_string(place.fret);
    return text;
}

TEST(FretChoice, PlacesNotesLowOnTheNeckEachOnAStringOfItsOwn)
{
    EXPECT_EQ(placed({48, 52, 55, 60, 64}), "5:3 4:2 3:0 2:1 1:0");  // the open C chord, any order
    EXPECT_EQ(placed({64, 60, 55, 52, 48}), "1:0 2:1 3:0 4:2 5:3");
    EXPECT_EQ(placed({62}), "2:3");
    EXPECT_EQ(placed({59, 59}), "2:0 3:4");  // a unison on two strings
    EXPECT_EQ(placed({38}, {64, 59, 55, 50, 45, 38}), "6:0");  // drop D
    EXPECT_EQ(placed({49}, standard, 2), "5:2");  // above the capo
}

TEST(FretChoice, TakesOutOfReachPitchesByOctavesAndLeavesOutWhatFindsNoString)
{
    EXPECT_EQ(placed({28}), "6:0");     // E1, an octave below the low string
    EXPECT_EQ(placed({100}), "1:24");   // E7, an octave above the highest fret
    // Seven notes on six strings: placed from the highest, the lowest finds
    // none left.
    EXPECT_EQ(placed({40, 45, 50, 55, 59, 64, 67}), "0:0 6:5 5:5 4:5 3:4 2:5 1:3");
}

}  // namespace
