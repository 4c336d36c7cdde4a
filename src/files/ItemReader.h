#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Reads the items of a data file strictly one after another. Items are
// separated by commas or line ends (CR LF or LF; a lone CR ends a line too).
// Blanks (spaces, tabs) and line ends before an item are skipped, so how the
// items are spread over lines does not matter. A text item that begins with a
// double quote runs to the next double quote on its line (commas and blanks
// inside belong to it, "" is the empty text); any other item runs to the next
// comma or line end and loses its trailing blanks. After an item only blanks
// may come before its comma or line end.
//
// A missing item (the end of the text, or a comma where an item should begin:
// an empty text is written "") or a malformed one (a quote not closed on its
// line, anything but blanks after the closing quote) throws `Failure` as a
// damaged file ("*Bad File Format*"); nothing is ever read past the end of
// the text.
class ItemReader {
public:
    explicit ItemReader(std::string_view text) : text_(text) {}

    // A decimal number item: an optional sign and digits, nothing else. The
    // data files hold whole numbers only, so "12.5", "1e3" or a quoted "12"
    // fail as a damaged file instead of being rounded or guessed at. A value
    // beyond +-999,999,999 fails.
    int number();

    // A text item, quoted or not.
    std::string text();

    // Only blanks and line ends are left.
    bool atEnd() const;

    // Back to the first item.
    void rewind() { position_ = 0; }

private:
    // Moves to the first character of the next item; fails when there is none.
    void startItem();
    // Takes an unquoted item, without its trailing blanks.
    std::string_view unquotedItem();
    // Takes the blanks and the comma that end an item; fails at anything else
    // but a line end or the end of the text.
    void endItem();

    std::string_view text_;  // the whole file; the caller keeps it alive
    std::size_t position_ = 0;
};
