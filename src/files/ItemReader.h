#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Reads the items of a data file strictly one after another. Items are
// separated by commas or line ends (CR LF or LF); blanks before an item are
// skipped. A text item that begins with a double quote runs to the next
// double quote (commas and blanks inside belong to it, "" is the empty
// text); any other item runs to the next comma or line end and loses its
// trailing blanks. How the items are spread over lines does not matter.
//
// A missing item (the end of the text) or a malformed one throws `Failure`;
// nothing is ever read past the end of the text.
class ItemReader {
public:
    explicit ItemReader(std::string_view text) : text_(text) {}

    // A decimal number item: an optional sign and digits. Text that is no
    // such number, or a value beyond +-999,999,999, fails.
    int number();

    // A text item, quoted or not.
    std::string text();

    // Only blanks and line ends are left.
    bool atEnd() const;

    // Back to the first item.
    void rewind() { position_ = 0; }

private:
    std::string_view text_;  // the whole file; the caller keeps it alive
    std::size_t position_ = 0;
};
