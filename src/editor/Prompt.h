#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "seam/KeyEvent.h"

struct Editor;

// The questions and messages of the prompt row (row 23). Every dialogue of
// the editor is made of these. Texts are written in the colour in effect.
namespace Prompt {

// Writes the text on the prompt row from the column, followed by a line end.
void show(Editor& editor, std::string_view text, int column = 1);

// Writes `count` blanks on the prompt row from the column.
void blank(Editor& editor, int count, int column = 1);

// What the key press that ends a message does besides.
enum class AfterMessage {
    Nothing,      // it only ends the message, as a key answering a question does
    ActsAsUsual,  // it goes on to act as a key typed between commands
};

// Shows the text on the prompt row until a key is pressed (a global key
// counts); a global key still acts once the command is done.
void showUntilKey(Editor& editor, std::string_view text, AfterMessage after);

// Waits until the key typed is one of `keys` and returns it; every other key
// is taken and ignored, and so is every key typed before the question was
// asked: a key typed ahead never answers it. The editor's global keys act
// once the command is done.
KeyEvent waitForOneOf(Editor& editor, std::initializer_list<KeyEvent> keys);

// Shows the question from column 1 and waits for "y" or "n"; with
// `enterMeansYes`, Enter answers yes as well. Then blanks the question (its
// length without trailing blanks) and tells whether the answer was yes.
bool askYesNo(Editor& editor, std::string_view question, bool enterMeansYes);

// Line input at the cursor position: shows the prompt followed by "? ",
// echoes the keys typed, Backspace takes back the last one, Enter ends;
// the cursor is then at column 1 of the next row. An answer holds at most
// 255 characters (keys past that are ignored); Escape and other keys that
// type nothing are ignored. The answer loses its leading blanks; one that
// begins with a double quote is the text up to the next double quote; any
// other loses its trailing blanks. A line with a comma outside double quotes
// is refused: "Redo from start" on the next row, and the prompt again.
std::string inputLine(Editor& editor, std::string_view prompt);

// `inputLineOrEscape` at the start of the prompt row; the answered prompt
// is blanked afterwards (49 columns of it), also when Escape cancels it.
// The answer; nothing after Escape.
std::optional<std::string> askLine(Editor& editor, std::string_view prompt);

// The same where Escape cancels the input, and nothing is answered.
std::optional<std::string> inputLineOrEscape(Editor& editor, std::string_view prompt);

// What `inputLine` makes of a typed line: the answer, or nothing when the
// line has a comma outside double quotes.
struct LineAnswer {
    bool accepted;
    std::string text;
};
LineAnswer answerOf(std::string_view line);

}  // namespace Prompt
