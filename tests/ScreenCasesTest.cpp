// Every case folder under tests/cases/: the editor run on its keys ends on its
// screen. The support for them: the fresh working folder and the difference
// shown when a screen is not the expected one.
#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "support/Golden.h"
#include "support/ScreenCase.h"
#include "support/WorkingFolder.h"

namespace {

namespace fs = std::filesystem;

class ScreenCases : public ::testing::TestWithParam<std::string> {};

TEST_P(ScreenCases, EndOnTheirScreen)
{
    Golden::expectRendered(ScreenCase::play(ScreenCase::folder(GetParam()) / "keys"), GetParam());
}

// Test names allow letters, digits and "_" only.
std::string testName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Case, ScreenCases, ::testing::ValuesIn(ScreenCase::names()), testName);

void writeFile(const fs::path& file, const std::string& content)
{
    std::ofstream(file, std::ios::binary) << content;
}

std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ScreenCaseSupport, KeysJoinTheirLinesAndSkipComments)
{
    const WorkingFolder scratch("");
    writeFile("keys", "# a comment\n7 <Right>\n  # not at the start: keys\n<Enter>");
    EXPECT_EQ(ScreenCase::readKeys("keys"), "7 <Right>  # not at the start: keys<Enter>");
    EXPECT_THROW(ScreenCase::readKeys("missing"), std::runtime_error);
}

// A case's files, subfolders included, are there in a fresh current folder
// during the run; afterwards the current folder is the one before, and what
// the run wrote is gone.
TEST(ScreenCaseSupport, WorkingFolderHoldsCopiesOfTheFilesAndGoesAway)
{
    const WorkingFolder scratch("");
    fs::create_directories("files/sub");
    writeFile("files/chdcht.dat", "chart");
    writeFile("files/sub/song.tab", "song");
    fs::path used;
    {
        const WorkingFolder working("files");
        used = working.path();
        EXPECT_EQ(fs::current_path(), used);
        EXPECT_EQ(readFile("chdcht.dat"), "chart");
        EXPECT_EQ(readFile("sub/song.tab"), "song");
        writeFile("written.tab", "new");
    }
    EXPECT_EQ(fs::current_path(), scratch.path());
    EXPECT_FALSE(fs::exists(used));
    EXPECT_EQ(readFile("files/chdcht.dat"), "chart");
    EXPECT_FALSE(fs::exists("files/written.tab"));
}

// A rendered screen of 25 text rows and 25 colour rows, all blank but the
// given ones.
std::string rendered(int textRow, const std::string& text, int colourRow, const std::string& colours)
{
    std::string out;
    for (int row = 1; row <= 25; ++row)
        out += (row == textRow ? text : "") + "\n";
    out += "\n";
    for (int row = 1; row <= 25; ++row)
        out += (row == colourRow ? colours : "...") + "\n";
    return out;
}

TEST(ScreenCaseSupport, DifferenceNamesTheRowsAndCellsThatDiffer)
{
    const std::string expected = rendered(4, "╔═78", 9, "3.e");
    const std::string actual = rendered(4, "╔═89", 12, "3.e");
    EXPECT_EQ(Golden::difference(expected, actual),
              "row 4, text, columns 3-4:\n"
              "  expected |╔═78\n"
              "  actual   |╔═89\n"
              "           |  ^^\n"
              "row 9, colours, columns 1, 3:\n"
              "  expected |3.e\n"
              "  actual   |...\n"
              "           |^ ^\n"
              "row 12, colours, columns 1, 3:\n"
              "  expected |...\n"
              "  actual   |3.e\n"
              "           |^ ^\n");
    EXPECT_EQ(Golden::difference(expected, expected), "");
    EXPECT_EQ(Golden::difference("-\n-7\n", "-\n-8\n"),
              "row 2, text, column 2:\n  expected |-7\n  actual   |-8\n           | ^\n");
    EXPECT_EQ(Golden::difference("-\n", ""), "row 1, text:\n  expected |-\n  actual   (no line)\n");
}

// Reverse video adds its marks after the colours only where a cell has it, so
// a screen without it renders as before and one with it differs from that.
TEST(ScreenCaseSupport, RenderMarksReverseVideoAfterTheColours)
{
    TextScreen screen;
    const std::string plain = Golden::render(screen, Golden::Part::TextAndColours);
    screen.moveTo(3, 2);
    screen.setReverse(true);
    screen.write("7");
    screen.setReverse(false);
    screen.moveTo(3, 3);
    screen.write("8");
    const std::string reversed = Golden::render(screen, Golden::Part::TextAndColours);
    const std::string marks = reversed.substr(reversed.size() - 25 * 81);
    EXPECT_EQ(marks.substr(2 * 81, 81), ".r" + std::string(78, '.') + "\n");
    EXPECT_EQ(std::count(marks.begin(), marks.end(), 'r'), 1);
    EXPECT_NE(Golden::difference(plain, reversed).find("row 3, reverse video:\n  expected (no line)\n  actual   |.r"), std::string::npos);
    EXPECT_EQ(Golden::render(screen, Golden::Part::TextOnly).find('r'), std::string::npos);

}

// A case's screen written without reverse video marks checks the text and
// the colours alone; one with them checks the marks as well.
TEST(ScreenCaseSupport, ReverseVideoCountsWhereTheScreenHasItsMarks)
{
    const auto rendered = [](bool reverseSeven, bool reverseEight, const char* eight) {
        TextScreen screen;
        screen.moveTo(3, 2);
        screen.setReverse(reverseSeven);
        screen.write("7");
        screen.setReverse(reverseEight);
        screen.write(eight);
        return Golden::render(screen, Golden::Part::TextAndColours);
    };
    const std::string plain = rendered(false, false, "8");
    const std::string seven = rendered(true, false, "8");
    EXPECT_EQ(Golden::mismatch(plain, seven), "");
    EXPECT_NE(Golden::mismatch(seven, plain), "");
    EXPECT_NE(Golden::mismatch(seven, rendered(true, true, "8")), "");
    EXPECT_NE(Golden::mismatch(plain, rendered(true, false, "9")), "") << "the text still counts";
}

}  // namespace
