#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "seam/KeyEvent.h"

// The short text notation in which tests write key presses, shared by the
// headless tests and the real-terminal tests. It parses to key values and
// prints them back:
//
//   7|a b        plain characters stand for themselves (blank included)
//   <Enter> <Esc> <Tab> <Backspace> <lt>            ("<lt>" is a "<")
//   <F1>..<F12> <Up> <Down> <Left> <Right> <PageUp> <PageDown>
//   <Home> <End> <Insert> <Delete> <Unknown>
//   <S-Up> <C-Up> <A-Up> <S-F1> <A-x> <C-a>          Shift, Ctrl, Alt
//   <@250>   the keys after it are pressed 250 ms after the start
//   <wait>   the keys after it arrive together during the next wait
//
// Keys with no timing mark before them are typed at once.
namespace KeyNotation {

struct ScriptKey {
    enum class When { AtOnce, AtTime, NextWait };

    KeyEvent key;
    When when = When::AtOnce;
    int atMs = 0;       // for AtTime
    int waitGroup = 0;  // for NextWait: keys of one group arrive in one wait
};

// Throws std::invalid_argument for a name it does not know.
std::vector<ScriptKey> parse(std::string_view script);

// The keys alone, without their timing.
std::vector<KeyEvent> keysOf(std::string_view script);

// The one key the notation names ("<S-Up>", "7").
KeyEvent keyOf(std::string_view notation);

// A key as the notation writes it: parse(print(key)) gives the key back.
std::string print(const KeyEvent& key);
std::string print(const std::vector<KeyEvent>& keys);

}  // namespace KeyNotation
