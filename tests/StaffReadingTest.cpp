// The one reading of a staff: runs of cells in, notes or text and what each
// cell means out; measure lines and bars; the frets a chord tool reads with
// its tolerance.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/StaffReading.h"
#include "support/CaseName.h"

namespace {

using StaffReading::Kind;

// One cell a character, "-" an empty cell.
std::vector<std::string> cellsOf(std::string_view shown)
{
    std::vector<std::string> cells;
    for (const char c : shown)
        cells.push_back(c == '-' ? "" : std::string(1, c));
    return cells;
}

std::unique_ptr<TabDocument> tabWith(int string, int firstColumn, const std::vector<std::string>& cells)
{
    auto document = std::make_unique<TabDocument>();
    for (std::size_t i = 0; i < cells.size(); ++i)
        (*document)[Tab::cellIndex(0, string, firstColumn + static_cast<int>(i))] = cells[i];
    return document;
}

// A string read, a letter a cell: F a fret's first digit, + its second,
// m a technique, b a bar, M a measure line, T text, - nothing; then the
// frets, as "F12" for each first digit.
std::string describe(const StaffReading::Staff& staff, int string, int from, int count)
{
    std::string kinds;
    std::string frets;
    for (int column = from; column < from + count; ++column) {
        const StaffReading::Meaning& cell = staff.at(string, column);
        switch (cell.kind) {
        case Kind::Empty: kinds += '-'; break;
        case Kind::Fret:
            kinds += 'F';
            frets += " F" + std::to_string(cell.fret) + (cell.digits == 2 ? "" : "'");
            break;
        case Kind::SecondDigit: kinds += '+'; break;
        case Kind::Mark: kinds += cell.mark == 'x' ? 'x' : 'm'; break;
        case Kind::Bar: kinds += 'b'; break;
        case Kind::MeasureLine: kinds += 'M'; break;
        case Kind::Text: kinds += 'T'; break;
        }
    }
    return kinds + frets;
}

struct RunCase {
    const char* what;
    std::vector<std::string> cells;  // on the G string from column 10
    const char* meaning;             // as describe gives it; "'" marks a fret of one digit
    int fretColumns = 2;
};

const RunCase runCases[] = {
    {"a fret of one digit", cellsOf("5"), "F F5'"},
    {"two digits side by side are one fret", cellsOf("12"), "F+ F12"},
    {"three digits: two at a time", cellsOf("123"), "F+F F12 F3'"},
    {"four digits: two frets of two", cellsOf("1214"), "F+F+ F12 F14"},
    {"a leading zero", cellsOf("05"), "F+ F5"},
    {"two digits above the highest fret are still one", cellsOf("99"), "F+ F99"},
    {"apart, digits are frets of their own", cellsOf("1-2"), "F-F F1' F2'"},
    {"every technique between frets", cellsOf("5h7p5b7r5/7\\5~x-t5"),
     "FmFmFmFmFmFmFmx-mF F5' F7' F5' F7' F5' F7' F5' F5'"},
    {"letters that are all techniques", cellsOf("5-hp-xx"), "F-mm-xx F5'"},
    {"a word is text, digits beside it frets", cellsOf("Chorus-5-xx-hp3"), "TTTTTT-F-xx-mmF F5' F3'"},
    {"a letter of no technique makes its run text", cellsOf("5a7"), "TTT"},
    {"a title", cellsOf("Verse 1"), "TTTTTTT"},
    {"a repeat", cellsOf("Chorus x2"), "TTTTTTTTT"},
    {"palm muting", cellsOf("P.M."), "TTTT"},
    {"let ring", cellsOf("let ring"), "TTTTTTTT"},
    {"a dot or a blank among digits", cellsOf("1.5 3"), "TTTTT"},
    {"a cell of two characters", {"12", "h", "5"}, "TTT"},
    {"text ends at an empty cell", cellsOf("Verse-1-x2"), "TTTTT-F-xF F1' F2'"},
    {"text ends at a bar", cellsOf("x2|Fine|5"), "xFbTTTTbF F2' F5'"},
    {"a dash holds nothing, like an empty cell", {"5", "-", "7"}, "F-F F5' F7'"},
    {"a bar of one string holds no fret", cellsOf("1|2"), "FbF F1' F2'"},
    {"one column a fret: every digit its own", cellsOf("123"), "FFF F1' F2' F3'", 1},
};

class RunTable : public testing::TestWithParam<RunCase> {};

TEST_P(RunTable, MeaningOfTheCells)
{
    const RunCase& c = GetParam();
    const auto document = tabWith(2, 10, c.cells);
    const auto staff = StaffReading::read(*document, 0, {.fretColumns = c.fretColumns});
    EXPECT_EQ(describe(staff, 2, 10, static_cast<int>(c.cells.size())), c.meaning);
    EXPECT_EQ(describe(staff, 1, 10, static_cast<int>(c.cells.size())), std::string(c.cells.size(), '-'))
        << "another string";
}

INSTANTIATE_TEST_SUITE_P(StaffReading, RunTable, testing::ValuesIn(runCases), CaseName{});

TEST(StaffReading, MeasureLinesBarsAndTheStaffsEdges)
{
    auto document = std::make_unique<TabDocument>();
    for (int string = 0; string < Tab::Strings; ++string) {
        (*document)[Tab::cellIndex(3, string, 2)] = "|";
        if (string != 4)
            (*document)[Tab::cellIndex(3, string, 5)] = "|";
    }
    (*document)[Tab::cellIndex(3, 0, 1)] = "1";
    (*document)[Tab::cellIndex(3, 0, 3)] = "2";
    (*document)[Tab::cellIndex(3, 1, 66)] = "1";
    (*document)[Tab::cellIndex(3, 1, 67)] = "2";
    (*document)[Tab::cellIndex(3, 2, 67)] = "7";
    (*document)[Tab::cellIndex(4, 2, 0)] = "5";  // the next staff: a fret of its own

    const auto staff = StaffReading::read(*document, 3);
    EXPECT_EQ(describe(staff, 0, 0, 6), "-FMF-b F1' F2'") << "a measure line parts the digits";
    EXPECT_EQ(describe(staff, 4, 0, 6), "--M---");
    EXPECT_TRUE(staff.isMeasureLine(2));
    EXPECT_FALSE(staff.isMeasureLine(5)) << "five bars are no measure line";
    EXPECT_TRUE(StaffReading::isMeasureLine(*document, 3, 2));
    EXPECT_FALSE(StaffReading::isMeasureLine(*document, 3, 5));
    EXPECT_FALSE(StaffReading::isMeasureLine(*document, 2, 2)) << "another staff";
    EXPECT_EQ(describe(staff, 1, 66, 2), "F+ F12");
    EXPECT_EQ(describe(staff, 2, 66, 2), "-F F7'") << "digits do not run on to the next staff";
    EXPECT_EQ(describe(StaffReading::read(*document, 4), 2, 0, 1), "F F5'");

    // The same cells read from lines of the staff, as transposition does.
    EXPECT_EQ(describe(StaffReading::read(Tab::linesOf(*document, 3)), 0, 0, 6), "-FMF-b F1' F2'");
}

// The Chord Solver's reading: the tolerance says which columns it reads and
// whether two digits make one fret; the fret at the column comes first,
// then the one before, then the one after.
TEST(StaffReading, TheFretAChordToolReads)
{
    constexpr std::optional<int> none = std::nullopt;
    struct Case {
        const char* name;
        int tolerance;
        int column;  // of the cells left, at, right
        const char* left;
        const char* at;
        const char* right;
        std::optional<int> fret;
    };
    const Case cases[] = {
        {"tolerance 1 reads the column alone, a digit a fret", 1, 10, "", "1", "2", 1},
        {"tolerance 1 on the second of two digits", 1, 10, "1", "2", "", 2},
        {"tolerance 2 joins the digit to the right", 2, 10, "", "1", "2", 12},
        {"tolerance 2 on the second digit reads the whole fret", 2, 10, "1", "2", "", 12},
        {"tolerance 2 reads a fret in the next column", 2, 10, "", "", "7", 7},
        {"tolerance 2 leaves the column before", 2, 10, "7", "", "", none},
        {"tolerance 3 reads the column before", 3, 10, "7", "", "", 7},
        {"tolerance 3 between a 1 and a 2 reads the one before", 3, 10, "1", "", "2", 1},
        {"the column itself comes first", 3, 10, "1", "h", "5", 1},
        {"a technique is no fret", 3, 10, "b", "h", "", none},
        {"a mute beside a fret", 3, 10, "", "x", "7", 7},
        {"a fret above the highest is read as it stands", 2, 10, "", "2", "5", 25},
        {"a leading zero", 2, 10, "", "0", "5", 5},
        {"text is never read", 3, 10, "", "12", "", none},
        {"nor the digits of text", 3, 10, "", "a", "2", none},
        {"column 0 has no column before", 3, 0, nullptr, "", "5", 5},
        {"column 66 joins column 67", 2, 66, "", "1", "2", 12},
        {"column 67 has no column after", 2, 67, "", "2", nullptr, 2},
        {"column 67 as the second digit", 3, 67, "1", "2", nullptr, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = std::make_unique<TabDocument>();
        const int staff = 4;
        const int string = 2;
        if (c.left)
            (*document)[Tab::cellIndex(staff, string, c.column - 1)] = c.left;
        (*document)[Tab::cellIndex(staff, string, c.column)] = c.at;
        if (c.right)
            (*document)[Tab::cellIndex(staff, string, c.column + 1)] = c.right;
        const auto frets = StaffReading::fretsAt(*document, staff, c.column, c.tolerance);
        EXPECT_EQ(frets[string], c.fret);
        for (int other : {0, 1, 3, 4, 5})
            EXPECT_EQ(frets[other], none) << "string " << other;
    }

    // A chord, the high E string first, as the tab is.
    auto document = std::make_unique<TabDocument>();
    const char* column[] = {"0", "1", "0", "2", "3", "x"};
    for (int string = 0; string < Tab::Strings; ++string)
        (*document)[Tab::cellIndex(7, string, 30)] = column[string];
    const std::array<std::optional<int>, Tab::Strings> expected = {0, 1, 0, 2, 3, none};
    EXPECT_EQ(StaffReading::fretsAt(*document, 7, 30, 3), expected);
    EXPECT_EQ(StaffReading::fretsAt(*document, 6, 30, 3), (std::array<std::optional<int>, Tab::Strings>{}))
        << "another staff";
}

}  // namespace
