/*
 * Feeds a program's output to libvterm and turns the emulator's state into text, colours and flags
 * that tests can compare. Bytes go in through feed, during which libvterm calls the static
 * callbacks; these find the object through the user pointer and update the flags, the change
 * counter and outgoing_. Cell contents are not copied but read from libvterm on demand, and text,
 * rowText and contains all build on cell. Places count from 1 outside and from 0 in libvterm, so
 * they are converted at the calls.
 */
#include "e2e/VirtualScreen.h"

#include <cstdint>
#include <utility>

#include "e2e/PcColour.h"
#include "e2e/VtermKeys.h"

namespace {

// The lead byte tells the length and each further byte carries six bits: U+2588, the block cursor,
// becomes E2 96 88. The caller must keep code at or below 0x10FFFF.
void appendUtf8(std::string& out, std::uint32_t code)
{
    auto byte = [&out](std::uint32_t value) { out.push_back(static_cast<char>(value)); };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | (code >> 6));
        byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        byte(0xE0 | (code >> 12));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | (code >> 18));
        byte(0x80 | ((code >> 12) & 0x3F));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
}

// The characters of a cell: a blank when empty, nothing for the right half
// of a double-width character.
std::string cellText(const VTermScreenCell& cell)
{
    if (cell.chars[0] == 0)
        return " ";
    std::string text;
    // A cell can hold a base character with combining ones after it, ended by 0 unless the array
    // is full. The right half of a wide character holds a value above 0x10FFFF, so the loop stops
    // at once and the text stays empty.
    for (std::uint32_t code : cell.chars) {
        if (code == 0 || code > 0x10FFFF)
            break;
        appendUtf8(text, code);
    }
    return text;
}

}  // namespace

VirtualScreen::VirtualScreen(int rows, int columns)
    : rows_(rows), columns_(columns), terminal_(vterm_new(rows, columns)),
      screen_(vterm_obtain_screen(terminal_.get()))
{
    // Static because libvterm keeps the pointer and uses it long after the constructor has
    // returned.
    static const VTermScreenCallbacks callbacks = {
        .damage = onDamage,
        .moverect = nullptr,
        .movecursor = nullptr,
        .settermprop = onTermProp,
        .bell = nullptr,
        .resize = nullptr,
        .sb_pushline = nullptr,
        .sb_popline = nullptr,
    };
    vterm_set_utf8(terminal_.get(), 1);
    vterm_output_set_callback(terminal_.get(), onOutput, this);
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    // Without this libvterm keeps no second buffer, and the normal screen's text could not come
    // back when a program leaves the alternate screen.
    vterm_screen_enable_altscreen(screen_, 1);
    // The reset comes last so that the properties it reports already reach onTermProp.
    vterm_screen_reset(screen_, 1);
}

// Free releases the terminal; screen_ belongs to it and must not be freed separately.
VirtualScreen::~VirtualScreen() = default;

// The stored size must follow libvterm's, since rowText and contains take their limits from it.
void VirtualScreen::resize(int rows, int columns)
{
    rows_ = rows;
    columns_ = columns;
    vterm_set_size(terminal_.get(), rows, columns);
}

// An escape sequence may be split between two calls, as libvterm keeps its parser state.
void VirtualScreen::feed(std::string_view bytes)
{
    vterm_input_write(terminal_.get(), bytes.data(), bytes.size());
}

std::string VirtualScreen::takeAnswers()
{
    return std::exchange(outgoing_, {});
}

std::string VirtualScreen::keyBytes(const KeyEvent& key)
{
    // Answers not yet taken may be waiting in outgoing_. With 4 bytes there, an Up key adds 3:
    // those are cut off from position 4 on, and the resize leaves the 4 for takeAnswers.
    const std::size_t before = outgoing_.size();
    pressKey(terminal_.get(), key);
    std::string bytes = outgoing_.substr(before);
    outgoing_.resize(before);
    return bytes;
}

ScreenCell VirtualScreen::cell(int row, int column) const
{
    // A place outside the screen leaves raw zeroed, which reads as a blank.
    VTermScreenCell raw{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &raw);
    return {cellText(raw), raw.fg, raw.bg, raw.attrs.bold != 0, raw.attrs.blink != 0, raw.attrs.reverse != 0};
}

std::optional<int> VirtualScreen::pcColour(int row, int column) const
{
    return pcColourOf(cell(row, column).foreground);
}

std::optional<int> VirtualScreen::pcBackground(int row, int column) const
{
    return pcColourOf(cell(row, column).background);
}

std::optional<int> VirtualScreen::pcColourOf(const VTermColor& colour) const
{
    // The default must be ruled out first, because such a colour also carries an ordinary value
    // that could match one of the 16.
    if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour))
        return std::nullopt;
    if (VTERM_COLOR_IS_INDEXED(&colour))
        return pcColourOfXtermIndex(colour.indexed.idx);
    // An RGB colour counts as a PC colour only if it equals one of the first 16 palette entries
    // exactly.
    const VTermState* state = vterm_obtain_state(terminal_.get());
    for (int index = 0; index < 16; ++index) {
        VTermColor entry{};
        vterm_state_get_palette_color(state, index, &entry);
        if (vterm_color_is_equal(&entry, &colour))
            return pcColourOfXtermIndex(index);
    }
    return std::nullopt;
}

VirtualScreen::Place VirtualScreen::cursor() const
{
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(terminal_.get()), &position);
    return {position.row + 1, position.col + 1};
}

std::string VirtualScreen::text(int row, int column, int count) const
{
    std::string result;
    // The end is fixed before column moves: 3 cells from column 5 are 5, 6 and 7.
    for (int last = column + count; column < last; ++column)
        result += cell(row, column).text;
    return result;
}

std::string VirtualScreen::rowText(int row) const
{
    std::string result = text(row, 1, columns_);
    // On a blank row nothing is found, and npos + 1 wraps to 0, so the whole string is erased.
    result.erase(result.find_last_not_of(' ') + 1);
    return result;
}

// Rows are searched one at a time without their trailing blanks, so a text that runs over a row's
// end, or ends in blanks there, is not found.
bool VirtualScreen::contains(std::string_view text) const
{
    for (int row = 1; row <= rows_; ++row)
        if (rowText(row).find(text) != std::string::npos)
            return true;
    return false;
}

int VirtualScreen::onDamage(VTermRect, void* self)
{
    ++static_cast<VirtualScreen*>(self)->changes_;
    return 1;
}

int VirtualScreen::onTermProp(VTermProp prop, VTermValue* value, void* self)
{
    auto& screen = *static_cast<VirtualScreen*>(self);
    if (prop == VTERM_PROP_ALTSCREEN)
        screen.altScreen_ = value->boolean != 0;
    else if (prop == VTERM_PROP_CURSORVISIBLE)
        screen.cursorVisible_ = value->boolean != 0;
    return 1;
}

// Appends, because one answer or key may arrive in several pieces.
void VirtualScreen::onOutput(const char* bytes, std::size_t length, void* self)
{
    static_cast<VirtualScreen*>(self)->outgoing_.append(bytes, length);
}
