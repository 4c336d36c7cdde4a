#include "support/Golden.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace Golden {
namespace {

constexpr std::string_view colourLetters = "0123456789abcdefghijklmnopqrstuv";

std::string path(std::string_view name)
{
    return std::string(FRETLY_SCREENS_DIR) + "/" + std::string(name) + ".txt";
}

std::string readFile(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace

std::string render(const TextScreen& screen, Part part)
{
    std::string out;
    for (int row = 1; row <= TextScreen::Rows; ++row) {
        std::string text = screen.rowText(row);
        text.erase(text.find_last_not_of(' ') + 1);
        out += text + "\n";
    }
    if (part == Part::TextOnly)
        return out;
    out += "\n";
    for (int row = 1; row <= TextScreen::Rows; ++row) {
        for (int column = 1; column <= TextScreen::Columns; ++column) {
            const TextScreen::Cell& cell = screen.at(row, column);
            out += cell.byte == ' ' ? '.' : colourLetters[cell.colour];
        }
        out += "\n";
    }
    return out;
}

void expectScreen(const TextScreen& screen, std::string_view name, Part part)
{
    const std::string actual = render(screen, part);
    const std::string file = path(name);
    if (std::getenv("FRETLY_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(file, std::ios::binary) << actual;
        return;
    }
    const std::string expected = readFile(file);
    ASSERT_FALSE(expected.empty()) << "no golden screen " << file
                                   << "; run with FRETLY_UPDATE_GOLDEN=1 to write it";
    EXPECT_EQ(expected, actual) << "screen differs from " << file;
}

}  // namespace Golden
