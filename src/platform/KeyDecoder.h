#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "seam/KeyEvent.h"

// Turns the bytes a terminal sends (xterm, rxvt and the Linux console, in
// normal and application cursor mode, UTF-8) into key values. It knows
// nothing of time: an Escape byte may begin a longer sequence, so it stays
// pending until more bytes come or the caller says that none came in time.
//
//   decoder.feed(bytes);              // whatever one read() returned
//   if (no byte within the delay) decoder.flush();
//   while (auto key = decoder.take()) ...
//
// A sequence it does not know, and any non-ASCII character, becomes the
// unknown key, which matches nothing; Escape followed by a key is that key
// with Alt. A terminal cannot tell the keypad's arrows from the grey ones,
// nor see Num Lock: every arrow is the grey one.
class KeyDecoder {
public:
    void feed(std::string_view bytes);

    // No further byte came: what is pending stands for itself (a lone Escape
    // is the Escape key).
    void flush();

    // True while bytes wait for the rest of their sequence.
    bool hasPartial() const { return !pending_.empty(); }

    // The oldest decoded key, if any.
    std::optional<KeyEvent> take();

private:
    void decode(bool complete);
    void skipRestOfSequence();

    std::string pending_;
    bool skipping_ = false;  // inside a sequence too long to keep
    std::deque<KeyEvent> keys_;
};
