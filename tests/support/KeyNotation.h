#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "seam/KeyEvent.h"

// The short text notation in which tests write key presses, shared by the
// headless tests and the real-terminal tests:
//
//   7|a b        plain characters stand for themselves (blank included)
//   <Enter> <Esc> <Tab> <Backspace> <lt>            ("<lt>" is a "<")
//   <F1>..<F12> <Up> <Down> <Left> <Right> <PageUp> <PageDown>
//   <Home> <End> <Insert> <Delete>
//   <S-Up> <C-Up> <A-Up> <S-F1> <A-x>              Shift, Ctrl, Alt
//   <C-h>                                            a control character
//   <@250>   the keys after it are pressed 250 ms after the start
//   <wait>   the keys after it arrive together during the next wait
//
// Keys with no timing mark before them are typed at once.
namespace KeyNotation {

struct ScriptKey {
    enum class When { AtOnce, AtTime, NextWait };

    std::string token;  // as written: "7", "<S-Up>", "<A-x>"
    KeyEvent key;
    When when = When::AtOnce;
    int atMs = 0;       // for AtTime
    int waitGroup = 0;  // for NextWait: keys of one group arrive in one wait
};

// Throws std::invalid_argument for a name it does not know.
std::vector<ScriptKey> parse(std::string_view script);

}  // namespace KeyNotation
