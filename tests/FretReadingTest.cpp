// How the Chord Solver reads the fret on each string: the digit cells that
// the tolerance joins, and where a string has no note.
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "chords/FretReading.h"

namespace {

constexpr std::optional<int> none = std::nullopt;

struct Case {
    const char* name;
    // 1 reads the cursor's cell alone, 2 adds the cell to its right, 3 the one to its left as
    // well.
    int tolerance;
    int column;          // the cursor's cell column
    // nullptr means that there is no such column and nothing is written; "" is a cell that exists
    // and is empty.
    const char* left;    // the cells at column - 1, column, column + 1 of one string
    const char* at;
    const char* right;
    std::optional<int> fret;
};

TEST(FretReading, JoinsTheDigitCellsThatTheToleranceAllows)
{
    // Joined cells are read as one number and then checked: "3", "2", "0" make 320, which is above
    // 24 and gives none; it is not shortened to 32 or 3. The number ends at the first character
    // that is no digit, so "1", ".", "5" gives 1.
    const Case cases[] = {
        {"tolerance 1 reads the cursor column alone", 1, 10, "", "1", "2", 1},
        {"tolerance 2 joins the digit to the right", 2, 10, "", "1", "2", 12},
        {"tolerance 2 leaves the left alone", 2, 10, "1", "2", "", 2},
        {"tolerance 3 with the cursor on the 2", 3, 10, "1", "2", "", 12},
        {"tolerance 3 between a 1 and a 2", 3, 10, "1", "", "2", 12},
        {"320 is above the highest fret", 3, 10, "3", "2", "0", none},
        {"24 sounds", 2, 10, "", "2", "4", 24},
        {"25 does not", 2, 10, "", "2", "5", none},
        {"a leading 0", 2, 10, "", "0", "5", 5},
        {"a 1 followed by h", 3, 10, "1", "h", "", 1},
        {"x with no digit to its left", 3, 10, "", "x", "7", none},
        {"h with no digit to its left", 3, 10, "b", "h", "", none},
        {"a measure line", 3, 10, "", "|", "5", none},
        {"an empty column", 3, 10, "", "", "", none},
        {"a dash or letter beside it is not joined", 3, 10, "-", "7", "h", 7},
        {"the number is the leading digits: 1.5", 3, 10, "1", ".", "5", 1},
        {"and with a blank: 1 5", 3, 10, "1", " ", "5", 1},
        {"an exponent letter: 1e5", 3, 10, "1", "e", "5", 1},
        {"a long freestyle text keeps only its leading digits", 1, 10, "", "0000000000000000000007x", "", 7},
        {"a long number never overflows", 1, 10, "", "99999999999999999999999", "", none},
        {"column 0 has no left neighbour", 3, 0, nullptr, "5", "", 5},
        {"column 66 joins column 67", 2, 66, "", "1", "2", 12},
        {"column 67 has no right neighbour", 2, 67, "", "2", nullptr, 2},
        {"column 67 still joins its left neighbour", 3, 67, "1", "2", nullptr, 12},
    };
    auto document = std::make_unique<TabDocument>();
    const int staff = 4;
    // The document counts strings from the high E down, the solver from the low E up: 5 - 2 = 3.
    const int string = 2;  // the G string: solver string 3
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One document serves all cases, so cells of the case before would otherwise join this
        // one's digits.
        document->clear();
        // Guards both the assignment from nullptr and an index beside the staff: at column 0 the
        // left cell would be column -1.
        if (c.left)
            (*document)[Tab::cellIndex(staff, string, c.column - 1)] = c.left;
        (*document)[Tab::cellIndex(staff, string, c.column)] = c.at;
        if (c.right)
            (*document)[Tab::cellIndex(staff, string, c.column + 1)] = c.right;
        const FretReading::Frets frets = FretReading::readFrets(*document, staff, c.column, c.tolerance);
        EXPECT_EQ(frets[3], c.fret);
        // The other strings were left empty, so a fret on one of them would mean that cells of the
        // wrong string were read.
        for (int other : {0, 1, 2, 4, 5})
            EXPECT_EQ(frets[other], none) << "solver string " << other;
    }
}

TEST(FretReading, ListsTheStringsFromLowEUp)
{
    auto document = std::make_unique<TabDocument>();
    // C major as tabbed, high E on top: 0, 1, 0, 2, 3 and an unplayed low E.
    const char* column[] = {"0", "1", "0", "2", "3", "x"};
    for (int string = 0; string < Tab::Strings; ++string)
        (*document)[Tab::cellIndex(7, string, 30)] = column[string];
    // The reverse of the column above: its last entry, "x", comes first as none, and its first,
    // the open high E, comes last as 0.
    const FretReading::Frets expected = {none, 3, 2, 0, 1, 0};
    EXPECT_EQ(FretReading::readFrets(*document, 7, 30, 3), expected);
    // A default Frets has none on every string.
    EXPECT_EQ(FretReading::readFrets(*document, 6, 30, 3), FretReading::Frets{}) << "another staff";
}

}  // namespace
