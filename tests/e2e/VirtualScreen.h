#pragma once

#include <vterm.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "support/KeyNotation.h"

// One cell as the terminal shows it.
struct ScreenCell {
    std::string text;        // the character as UTF-8; " " for an empty cell
    VTermColor foreground{};  // as libvterm holds it: indexed, RGB or default
    VTermColor background{};
    bool bold = false;
    bool blink = false;
    bool reverse = false;
};

// A terminal emulator (libvterm) fed with everything a program writes, read
// back cell by cell. Rows and columns count from 1, as the editor's do.
class VirtualScreen {
public:
    VirtualScreen(int rows, int columns);
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    int rows() const { return rows_; }
    int columns() const { return columns_; }

    // Changes the size, as a terminal window resized by its user.
    void resize(int rows, int columns);

    // What the program wrote to its terminal.
    void feed(std::string_view bytes);

    // The bytes the terminal has to send to the program (answers to its
    // queries), taken away.
    std::string takeAnswers();

    // The bytes an xterm sends for this key in the modes the program has set.
    std::string keyBytes(const KeyEvent& key);

    ScreenCell cell(int row, int column) const;

    // The PC text colour (0..15, see PcColour.h) of a cell's foreground;
    // none for the default colour or one outside the 16.
    std::optional<int> pcColour(int row, int column) const;
    // The same of its background.
    std::optional<int> pcBackground(int row, int column) const;

    // The characters of count cells from a place on, as UTF-8.
    std::string text(int row, int column, int count) const;
    std::string rowText(int row) const;  // the whole row without trailing blanks
    bool contains(std::string_view text) const;

    bool altScreen() const { return altScreen_; }
    bool cursorVisible() const { return cursorVisible_; }

    // Where the terminal's own cursor stands, shown or not.
    struct Place {
        int row, column;
        bool operator==(const Place&) const = default;
    };
    Place cursor() const;

    // Counts every report of changed cells; grows whenever the screen changes.
    unsigned long changes() const { return changes_; }

private:
    std::optional<int> pcColourOf(const VTermColor& colour) const;
    static int onDamage(VTermRect rect, void* self);
    static int onTermProp(VTermProp prop, VTermValue* value, void* self);
    static void onOutput(const char* bytes, std::size_t length, void* self);

    struct Free {
        void operator()(VTerm* terminal) const { vterm_free(terminal); }
    };

    int rows_;
    int columns_;
    std::unique_ptr<VTerm, Free> terminal_;
    VTermScreen* screen_;
    std::string outgoing_;
    bool altScreen_ = false;
    bool cursorVisible_ = true;
    unsigned long changes_ = 0;
};
