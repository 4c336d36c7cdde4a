#pragma once

#include <array>
#include <string_view>

// The fixed texts of the pop-up pages drawn in the help box: the help pages
// and the options screen.
namespace HelpTexts {

constexpr int bodyRows = 11;  // rows 3..13 of the box

struct Page {
    std::string_view title;                       // right of the title row: "Page 1"
    std::string_view heading;                     // row 2, green
    std::array<std::string_view, bodyRows> body;  // rows 3..13, bright white
};

constexpr int pageCount = 4;
constexpr int legendPage = 3;  // the tab symbols, F2's one page

// Help page 1..4.
const Page& helpPage(int number);

// The options screen: the help box's first title, its own heading and rows.
const Page& optionsPage();

}  // namespace HelpTexts
