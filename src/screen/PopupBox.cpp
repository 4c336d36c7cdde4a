/*
 * Draws a framed pop-up box row by row from the cursor on, so a caller places the cursor first and
 * then goes from title through fields to bottom. Widths are counted in shown characters, because a
 * frame character takes several bytes in UTF-8.
 */
#include "screen/PopupBox.h"

#include <string>

#include "screen/Colour.h"
#include "screen/TextScreen.h"

namespace PopupBox {
namespace {

// Between the corners: the title row's "══" + title + fill + right title.
constexpr int innerWidth = fieldWidth + 1;

// Takes a text, not a char, because "═" is three bytes; a count of zero or less gives an empty
// text.
std::string repeated(std::string_view piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// Characters as shown: a UTF-8 text counts each character once.
int shownLength(std::string_view utf8)
{
    int length = 0;
    for (unsigned char byte : utf8)
        length += (byte & 0xC0) != 0x80;
    return length;
}

void frameRow(TextScreen& screen, std::string_view left, std::string_view inner, std::string_view right)
{
    screen.setColour(Colour::Magenta);
    screen.write("   ");
    screen.write(left);
    screen.write(inner);
    screen.write(right);
    screen.writeLine("  ");
}

}  // namespace

void titleRow(TextScreen& screen, std::string_view title, std::string_view rightTitle)
{
    const std::string right = rightTitle.empty() ? std::string() : std::string(rightTitle) + "══";
    // A 4-character title alone gets 67 - 2 - 4 - 0 = 61 fill characters.
    const int fill = innerWidth - 2 - shownLength(title) - shownLength(right);
    frameRow(screen, "╔", "══" + std::string(title) + repeated("═", fill) + right, "╗");
}

void fieldRow(TextScreen& screen, std::initializer_list<Piece> pieces)
{
    screen.setColour(Colour::Magenta);
    screen.write("   ║ ");
    int written = 0;
    for (const Piece& piece : pieces) {
        screen.setColour(piece.colour);
        screen.write(piece.text);
        written += shownLength(piece.text);
    }
    // A longer text is not cut and pushes the frame right; the test keeps a negative count from
    // becoming a huge size.
    if (written < fieldWidth)
        screen.write(std::string(static_cast<std::size_t>(fieldWidth - written), ' '));
    screen.setColour(Colour::Magenta);
    screen.writeLine("║  ");
}

void fieldRow(TextScreen& screen, int colour, std::string_view text)
{
    fieldRow(screen, {{colour, text}});
}

void bottomRow(TextScreen& screen)
{
    frameRow(screen, "╚", repeated("═", innerWidth), "╝");
}

}  // namespace PopupBox
