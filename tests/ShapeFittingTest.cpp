// Chord shapes of standard tuning fitted to another tuning, and columns of a
// tab in another tuning turned into shapes of standard tuning.
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "chords/ShapeFitting.h"

namespace {

// "x32010": low string first, "x" for a string not played.
ColumnCells cellsOf(std::string_view shape)
{
    ColumnCells cells;
    for (int string = 0; string < Tuning::Strings; ++string)
        if (shape[string] != 'x')
            cells[string] = std::string(1, shape[string]);
    return cells;
}

std::string shapeOf(const ColumnCells& cells)
{
    std::string shape;
    for (const TabCell& cell : cells)
        shape += cell.empty() ? "x" : cell;
    return shape;
}

TEST(ShapeFitting, AShapeOfStandardTuningIsFittedToSoundAsItsName)
{
    struct Case {
        const char* tuning;
        const char* shape;
        const char* fitted;
        const char* why;
    };
    const Case cases[] = {
        {"drop d", "355xxx", "555xxx", "G5: the low string moves up two to its G"},
        {"drop d", "x32010", "x32010", "C: the strings it plays are tuned as before"},
        {"half step down", "320003", "431114", "G: every string half a step lower, every fret one higher"},
        {"dadgad", "x02210", "x02232", "Am: the B and E strings tuned down to A and D"},
        {"open e", "022000", "000303", "Em: the G string tuned up to G# cannot reach its G, the high string takes it"},
        {"open e", "x02210", "xx5110", "Am: the A string tuned to B would need fret 10 for the bass, the D string takes it"},
        {"open e", "x0x2xx", "xxx1xx", "a string that sounds no note of the chord on frets 0 to 9 is not played"},
        {"open g", "~3201~", "~5201~", "cells that are no fret stay as they are"},
        {"drop d", "xxxxxx", "xxxxxx", "nothing to fit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tuning) + ": " + c.shape + ", " + c.why);
        EXPECT_EQ(shapeOf(ShapeFitting::fitted(cellsOf(c.shape), *Tunings::named(c.tuning))), c.fitted);
    }
}

// The shape stored sounds in standard tuning as the column sounds in the
// tab's, string by string; a string that cannot is a refusal.
TEST(ShapeFitting, AColumnBecomesTheShapeThatSoundsTheSameInStandardTuning)
{
    struct Case {
        const char* tuning;
        const char* column;
        const char* shape;  // or the refusal
    };
    const Case cases[] = {
        {"drop d", "222xxx", "022xxx"},
        {"drop d", "2~2xxx", "0~2xxx"},
        {"dadgad", "x02232", "x02210"},
        {"open g capo 3", "222003", "002001"},  // the capo plays no part
        {"drop d", "000xxx", "Standard tuning would need a fret below 0"},
        {"open e", "x9xxxx", "Standard tuning would need a fret above 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tuning) + ": " + c.column);
        const auto result = ShapeFitting::toStandard(cellsOf(c.column), *Tunings::parse(c.tuning));
        if (const auto* refusal = std::get_if<std::string_view>(&result))
            EXPECT_EQ(*refusal, c.shape);
        else
            EXPECT_EQ(shapeOf(std::get<ColumnCells>(result)), c.shape);
    }
}

}  // namespace
