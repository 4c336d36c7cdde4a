#include "platform/ScreenWriter.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "screen/Cp437.h"

namespace {

// Every character of code page 437 takes one cell; NUL shows as a blank.
std::string glyphOf(unsigned char byte, bool unicode)
{
    if (!unicode || byte == 0)
        return std::string(1, Cp437::asciiStandIn(byte));
    return Cp437::toUtf8(std::string(1, static_cast<char>(byte)));
}

// A code written `count` times, where that stays short.
std::string repeated(const std::string& code, int count)
{
    constexpr int mostRepeats = 4;
    if (code.empty() || count > mostRepeats)
        return {};
    std::string result;
    for (int i = 0; i < count; ++i)
        result += code;
    return result;
}

// The shorter of two ways, an empty one counting as none.
void keepShorter(std::string& best, std::string other)
{
    if (!other.empty() && (best.empty() || other.size() < best.size()))
        best = std::move(other);
}

std::size_t indexOf(int row, int column)
{
    return static_cast<std::size_t>(row * TextScreen::Columns + column);
}

}  // namespace

TerminalColour terminalColourOf(int pcColour, int terminalColours)
{
    // PC order: black, blue, green, cyan, red, magenta, brown, white.
    constexpr std::array<int, 8> terminalOrder = {0, 4, 2, 6, 1, 5, 3, 7};
    const int base = terminalOrder[static_cast<std::size_t>(pcColour & 7)];
    const bool bright = (pcColour & 8) != 0;
    const bool blink = (pcColour & 16) != 0;
    if (terminalColours >= 16)
        return {base + (bright ? 8 : 0), false, blink};
    return {base, bright, blink};
}

ScreenWriter::ScreenWriter(const TerminalCodes& codes, bool unicode) : codes_(codes)
{
    for (std::size_t byte = 0; byte < glyphs_.size(); ++byte)
        glyphs_[byte] = glyphOf(static_cast<unsigned char>(byte), unicode);
}

void ScreenWriter::resize(int rows, int columns)
{
    rows_ = rows;
    columns_ = columns;
}

std::string ScreenWriter::clear()
{
    forget();
    pen_ = Pen{};
    return codes_.normal + codes_.clear;
}

std::string ScreenWriter::message(std::string_view text)
{
    std::string out = clear() + codes_.cursorTo(0, 0);
    out += text;
    cursor_.reset();
    return out;
}

std::string ScreenWriter::update(const TextScreen& screen)
{
    // A screen's cells lie row after row.
    return draw(&screen.at(1, 1));
}

void ScreenWriter::keep(const TextScreen& screen)
{
    std::copy_n(&screen.at(1, 1), shown_.size(), shown_.begin());
    shownValid_ = false;
    holdsModel_ = true;
}

std::string ScreenWriter::redraw()
{
    std::string out = clear();
    if (holdsModel_)
        out += draw(shown_.data());
    return out;
}

std::string ScreenWriter::draw(Cells wanted)
{
    std::string out;
    for (int row = 0; row < TextScreen::Rows; ++row) {
        if (shownValid_ && sameRow(wanted, row))
            continue;
        for (int column = 0; column < TextScreen::Columns; ++column) {
            const TextScreen::Cell& cell = wanted[indexOf(row, column)];
            TextScreen::Cell& shown = shown_[indexOf(row, column)];
            if (shownValid_ && shown == cell)
                continue;
            shown = cell;
            const Place place{row, column};
            if (cornerScrolls(place))
                continue;  // left as it is rather than scroll the whole screen
            const std::string moving = move(place);
            if (bridges(wanted, place, moving)) {
                for (int between = cursor_->column; between < column; ++between)
                    out += glyphs_[wanted[indexOf(row, between)].byte];
            } else {
                out += moving;
            }
            setPen(penOf(cell), out);
            out += glyphs_[cell.byte];
            // Past the last column terminals differ in where the cursor is.
            if (column + 1 < columns_)
                cursor_ = Place{row, column + 1};
            else
                cursor_.reset();
        }
    }
    shownValid_ = true;
    holdsModel_ = true;
    return out;
}

// Most rows stay as they are; a row compared whole costs little.
bool ScreenWriter::sameRow(Cells wanted, int row) const
{
    static_assert(std::has_unique_object_representations_v<TextScreen::Cell>);
    return std::memcmp(wanted + indexOf(row, 0), &shown_[indexOf(row, 0)],
                       sizeof(TextScreen::Cell) * TextScreen::Columns) == 0;
}

ScreenWriter::Pen ScreenWriter::penOf(const TextScreen::Cell& cell) const
{
    const TerminalColour colour = terminalColourOf(cell.colour, std::max(codes_.colours, 8));
    Pen pen;
    pen.bold = colour.bold && !codes_.bold.empty();
    pen.blink = colour.blink && !codes_.blink.empty();
    pen.reverse = cell.reverse && !codes_.reverse.empty();
    if (codes_.colours > 0) {
        pen.foreground = colour.colour;
        pen.blackBackground = true;
    }
    return pen;
}

// The shortest way there from where the cursor is; nothing where it is there.
// A code with parameters holds a lead-in and a number at least: it is
// never shorter than three bytes, so it is not even put together where a
// shorter way is known.
std::string ScreenWriter::move(Place to) const
{
    if (cursor_ == to)
        return {};
    constexpr std::size_t shortest = 3;
    std::string best;
    const auto consider = [&](auto code) {
        if (best.empty() || best.size() > shortest)
            keepShorter(best, code());
    };
    if (cursor_ && cursor_->row == to.row) {
        const int step = to.column - cursor_->column;
        best = step < 0 ? repeated(codes_.left, -step) : repeated(codes_.right, step);
        consider([&] { return step < 0 ? codes_.leftBy(-step) : codes_.rightBy(step); });
        consider([&] { return codes_.toColumn(to.column); });
    }
    consider([&] { return codes_.cursorTo(to.row, to.column); });
    return best;
}

// Whether writing again the cells from the cursor up to the place, which
// show already what the model holds, takes no more bytes than the move.
bool ScreenWriter::bridges(Cells wanted, Place to, std::string_view move) const
{
    if (!cursor_ || !pen_ || cursor_->row != to.row || cursor_->column >= to.column)
        return false;
    std::size_t bytes = 0;
    for (int column = cursor_->column; column < to.column; ++column) {
        const TextScreen::Cell& cell = wanted[indexOf(to.row, column)];
        if (penOf(cell) != *pen_ || cornerScrolls({to.row, column}))
            return false;
        bytes += glyphs_[cell.byte].size();
    }
    return bytes <= move.size();
}

// An attribute can only be switched off with all the others: then the
// wanted ones and the colours are set again.
void ScreenWriter::setPen(const Pen& pen, std::string& out)
{
    if (pen_ == pen)
        return;
    if (!pen_ || (pen_->bold && !pen.bold) || (pen_->blink && !pen.blink) || (pen_->reverse && !pen.reverse)) {
        out += codes_.normal;
        pen_ = Pen{};
    }
    if (pen.bold && !pen_->bold)
        out += codes_.bold;
    if (pen.blink && !pen_->blink)
        out += codes_.blink;
    if (pen.reverse && !pen_->reverse)
        out += codes_.reverse;
    if (pen.foreground >= 0 && pen.foreground != pen_->foreground)
        out += codes_.foreground[static_cast<std::size_t>(pen.foreground)];
    if (pen.blackBackground && !pen_->blackBackground)
        out += codes_.blackBackground;
    pen_ = pen;
}

// The bottom-right cell of a terminal that moves on to the next row at
// once: writing it would scroll the screen.
bool ScreenWriter::cornerScrolls(Place place) const
{
    return codes_.autoMargins && !codes_.eatsNewline && place.row == rows_ - 1 && place.column == columns_ - 1;
}

void ScreenWriter::forget()
{
    shownValid_ = false;
    pen_.reset();
    cursor_.reset();
}
