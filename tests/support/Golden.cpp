/*
 * Turns a screen into lines of text and compares it with the one stored in a case's folder. render
 * writes the text rows, then colours, then reverse marks if a cell has any; difference compares
 * two renderings line by line and uses the line's position to name its row and block.
 * expectRendered ties them together: it either reports the differences as a test failure or, when
 * updating, stores the new screen. The block order in render, rowName and withoutReverse must stay
 * the same.
 */
#include "support/Golden.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "support/ScreenCase.h"

namespace Golden {
namespace {

// One letter for each colour from 0 to 31: colour 10 is 'a' and 31 is 'v'.
constexpr std::string_view colourLetters = "0123456789abcdefghijklmnopqrstuv";

// A file that cannot be opened reads as empty, which expectRendered takes to mean that no screen
// is stored.
std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::vector<std::string> lines(std::string_view text)
{
    std::vector<std::string> result;
    // getline drops the line ends, so a missing newline after the last line makes no difference.
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

// The screen's cells of a rendered row: one UTF-8 character each.
std::vector<std::string_view> cells(std::string_view row)
{
    // The views point into the row's own bytes, so the row must outlive them.
    std::vector<std::string_view> result;
    for (std::size_t i = 0; i < row.size();) {
        std::size_t length = 1;
        // UTF-8 continuation bytes have the form 10xxxxxx and stay with the byte before: 0xc3 0xa9
        // is one cell two bytes long. Without this, marks after such a character would be shifted.
        while (i + length < row.size() && (static_cast<unsigned char>(row[i + length]) & 0xc0) == 0x80)
            ++length;
        result.push_back(row.substr(i, length));
        i += length;
    }
    return result;
}

// Which cells of two rows differ, marked under them.
std::string marks(std::string_view expected, std::string_view actual)
{
    const auto e = cells(expected);
    const auto a = cells(actual);
    std::string line;
    // Where one row is longer, its extra cells are all marked.
    for (std::size_t i = 0; i < std::max(e.size(), a.size()); ++i)
        line += i < e.size() && i < a.size() && e[i] == a[i] ? ' ' : '^';
    // With no mark at all, find_last_not_of gives npos and adding 1 wraps to 0, so the whole line
    // is erased and the result is empty.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// The columns of the marks: "column 6", "columns 6-8, 12".
std::string columnsOf(std::string_view marks)
{
    const bool one = std::count(marks.begin(), marks.end(), '^') == 1;
    std::string list;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (marks[i] != '^')
            continue;
        // A run of marks becomes one range: marks at offsets 5, 6, 7 and 11 give "6-8, 12".
        std::size_t last = i;
        while (last + 1 < marks.size() && marks[last + 1] == '^')
            ++last;
        list += (list.empty() ? "" : ", ") + std::to_string(i + 1);
        if (last > i)
            list += "-" + std::to_string(last + 1);
        i = last;
    }
    return (one ? "column " : "columns ") + list;
}

// Where a line of a rendered screen belongs: rows 1..25 of text, a blank
// line, rows 1..25 of colours, and where a cell shows in reverse video a
// blank line and rows 1..25 of reverse marks.
std::string rowName(std::size_t line)
{
    constexpr std::size_t rows = TextScreen::Rows;
    if (line < rows)
        return "row " + std::to_string(line + 1) + ", text";
    if (line == rows)
        return "the line between text and colours";
    if (line <= 2 * rows)
        return "row " + std::to_string(line - rows) + ", colours";
    if (line == 2 * rows + 1)
        return "the line between colours and reverse video";
    return "row " + std::to_string(line - 2 * rows - 1) + ", reverse video";
}

bool anyReverse(const TextScreen& screen)
{
    for (int row = 1; row <= TextScreen::Rows; ++row)
        for (int column = 1; column <= TextScreen::Columns; ++column)
            if (screen.reverseAt(row, column))
                return true;
    return false;
}

// The text and colour blocks of a rendered screen, without its reverse
// video block.
std::string_view withoutReverse(std::string_view rendered)
{
    // Text and colours take 25 + 1 + 25 = 51 lines, so the cut falls just after the 51st newline.
    std::size_t end = 0;
    for (int line = 0; line < 2 * TextScreen::Rows + 1 && end != std::string_view::npos; ++line)
        end = rendered.find('\n', end) + 1;
    return end == 0 ? rendered : rendered.substr(0, end);
}

bool hasReverseBlock(std::string_view rendered)
{
    return withoutReverse(rendered).size() < rendered.size();
}

std::string shown(const std::optional<std::string>& line)
{
    // The bar makes leading blanks visible, and "(no line)" tells a missing line from an empty
    // one.
    return line ? "|" + *line : "(no line)";
}

}  // namespace

std::string render(const TextScreen& screen, Part part)
{
    std::string out;
    for (int row = 1; row <= TextScreen::Rows; ++row) {
        std::string text = screen.rowText(row);
        // Trailing blanks are cut, so a row that is all blank becomes an empty line.
        text.erase(text.find_last_not_of(' ') + 1);
        out += text + "\n";
    }
    if (part == Part::TextOnly)
        return out;
    out += "\n";
    for (int row = 1; row <= TextScreen::Rows; ++row) {
        for (int column = 1; column <= TextScreen::Columns; ++column) {
            const TextScreen::Cell& cell = screen.at(row, column);
            // A blank cell is '.' whatever its colour, so a colour change there goes unnoticed.
            out += cell.byte == ' ' ? '.' : colourLetters[cell.colour];
        }
        out += "\n";
    }
    // The third block is left out when it would hold only dots.
    if (!anyReverse(screen))
        return out;
    out += "\n";
    for (int row = 1; row <= TextScreen::Rows; ++row) {
        for (int column = 1; column <= TextScreen::Columns; ++column)
            out += screen.reverseAt(row, column) ? 'r' : '.';
        out += "\n";
    }
    return out;
}

std::string difference(std::string_view expected, std::string_view actual)
{
    const auto e = lines(expected);
    const auto a = lines(actual);
    const auto at = [](const std::vector<std::string>& all, std::size_t i) {
        return i < all.size() ? std::optional{all[i]} : std::nullopt;
    };
    std::string out;
    for (std::size_t i = 0; i < std::max(e.size(), a.size()); ++i) {
        const auto wanted = at(e, i);
        const auto got = at(a, i);
        if (wanted == got)
            continue;
        // No columns are marked when one side lacks the line, as then the whole line differs.
        const std::string marked = wanted && got ? marks(*wanted, *got) : "";
        out += rowName(i) + (marked.empty() ? "" : ", " + columnsOf(marked)) + ":\n";
        out += "  expected " + shown(wanted) + "\n";
        out += "  actual   " + shown(got) + "\n";
        // Eleven blanks and a bar match the width of "  expected |", so each mark stands under its
        // cell.
        if (!marked.empty())
            out += "           |" + marked + "\n";
    }
    return out;
}

// The leniency goes one way: a stored block of reverse marks must be matched, and its rows are
// reported if the actual screen has none.
std::string mismatch(std::string_view expected, std::string_view actual)
{
    // A screen written without a block of reverse video marks checks the
    // text and colours alone.
    return difference(expected, hasReverseBlock(expected) ? actual : withoutReverse(actual));
}

void expectScreen(const TextScreen& screen, std::string_view caseName, Part part)
{
    expectRendered(render(screen, part), caseName);
}

void expectRendered(const std::string& actual, std::string_view caseName)
{
    const std::filesystem::path file = ScreenCase::folder(caseName) / "screen";
    const std::string expected = readFile(file);
    // Setting the variable to any value, even an empty one, turns updating on. The texts are
    // compared whole here, not through mismatch, so a stored screen lacking reverse marks gains
    // them.
    if (std::getenv("FRETLY_UPDATE_GOLDEN") != nullptr) {
        // Only a screen that changed is written, and named, so the run lists
        // exactly what a review of the change must look at.
        if (expected == actual)
            return;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << actual;
        // Closed before the check, so that a failure to flush the last bytes is noticed too.
        out.close();
        ASSERT_TRUE(out) << "cannot write " << file.string();
        std::cout << (expected.empty() ? "golden: wrote " : "golden: rewrote ") << file.string() << std::endl;
        return;
    }
    // Stops here, since against an empty screen every line would be listed as different.
    ASSERT_FALSE(expected.empty()) << "no screen " << file.string()
                                   << "; run with FRETLY_UPDATE_GOLDEN=1 to write it";
    if (const std::string differs = mismatch(expected, actual); !differs.empty())
        ADD_FAILURE() << "the screen differs from " << file.string() << "\n" << differs;
}

}  // namespace Golden
