#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/TerminalCodes.h"
#include "screen/TextScreen.h"

// How one of the 16 PC text colours (16..31: the same, blinking) shows on a
// terminal. Terminal colours count black, red, green, yellow, blue, magenta,
// cyan, white, then the same eight bright.
struct TerminalColour {
    int colour = 7;      // 0..15 on a terminal with 16 colours, else 0..7
    bool bold = false;   // a bright colour where only eight exist
    bool blink = false;
};

// `terminalColours` is how many colours the terminal has.
TerminalColour terminalColourOf(int pcColour, int terminalColours);

// Turns the screen model into what makes a terminal show it at its top-left:
// only the cells that differ from what the terminal shows already, reached
// by the shortest move the terminal knows and drawn with the fewest changes
// of attributes. It keeps what it has written: the cells, the attributes in
// force and the cursor's place (the cursor itself is hidden). The cells are
// drawn on black in their colours; code page 437 goes out as UTF-8 in a
// UTF-8 locale, as ASCII stand-ins otherwise.
class ScreenWriter {
public:
    ScreenWriter(const TerminalCodes& codes, bool unicode);

    // The terminal's size; the model is drawn only where it fits (the caller
    // shows a terminal too small otherwise).
    void resize(int rows, int columns);

    // Blanks the terminal in its own colours; nothing of the model counts as
    // shown any more.
    std::string clear();
    // Blanks the terminal and writes one line of ASCII text at its top-left.
    std::string message(std::string_view text);
    // What makes the terminal, showing what was written so far, show the
    // model.
    std::string update(const TextScreen& screen);
    // Keeps the model for the next redraw, writing nothing: the terminal
    // cannot show it now.
    void keep(const TextScreen& screen);
    // Blanks the terminal and draws the model it showed or was kept last.
    std::string redraw();

private:
    struct Place {
        int row, column;
        bool operator==(const Place&) const = default;
    };
    // The attributes and colours writing is done in.
    struct Pen {
        int foreground = -1;  // the terminal's own colour
        bool blackBackground = false;
        bool bold = false;
        bool blink = false;
        bool reverse = false;
        bool operator==(const Pen&) const = default;
    };

    // The 80 x 25 cells to show, row after row.
    using Cells = const TextScreen::Cell*;

    std::string draw(Cells wanted);
    bool sameRow(Cells wanted, int row) const;
    Pen penOf(const TextScreen::Cell& cell) const;
    std::string move(Place to) const;
    bool bridges(Cells wanted, Place to, std::string_view move) const;
    void setPen(const Pen& pen, std::string& out);
    bool cornerScrolls(Place place) const;
    void forget();

    const TerminalCodes& codes_;
    std::array<std::string, 256> glyphs_;  // of each code page 437 byte
    int rows_ = TextScreen::Rows;
    int columns_ = TextScreen::Columns;
    std::array<TextScreen::Cell, TextScreen::Rows * TextScreen::Columns> shown_{};
    bool shownValid_ = false;     // shown_ is what the terminal shows
    bool holdsModel_ = false;      // shown_ holds a model
    std::optional<Pen> pen_;      // none when not known
    std::optional<Place> cursor_;  // none when not known
};
