#include "editor/Prompt.h"

#include <algorithm>

#include "core/ScreenGeometry.h"
#include "editor/Editor.h"
#include "editor/KeyTable.h"
#include "editor/Wait.h"
#include "screen/TextScreen.h"

namespace Prompt {
namespace {

constexpr std::size_t longestAnswer = 255;
constexpr std::string_view redoMessage = "Redo from start";
constexpr int answerWidth = 49;  // what is cleared of an answered prompt

std::string_view withoutTrailingBlanks(std::string_view text)
{
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// A place on the screen counted in characters from a start place, as the
// screen's writing wraps from column 80 to the next row.
struct Place {
    int row;
    int column;
};

// Columns count from 1, hence the shift before and after the division: 10 characters from column
// 75 give offset 84, which is column 5 of the next row.
Place placeAfter(Place start, std::size_t characters)
{
    const std::size_t offset = static_cast<std::size_t>(start.column - 1) + characters;
    return {start.row + static_cast<int>(offset / TextScreen::Columns),
            static_cast<int>(offset % TextScreen::Columns) + 1};
}

bool onScreen(Place place)
{
    return place.row <= TextScreen::Rows;
}

// Blanks `length` characters from the start place, as far as the screen goes.
void blankFrom(TextScreen& screen, Place start, std::size_t length)
{
    screen.moveTo(start.row, start.column);
    for (std::size_t i = 0; i < length && onScreen(placeAfter(start, i)); ++i)
        screen.write(" ");
}

// One typed line, echoed from the place where it began.
class EchoedLine {
public:
    EchoedLine(TextScreen& screen, Place start) : screen_(screen), start_(start) {}

    const std::string& text() const { return text_; }

    void type(char character)
    {
        if (text_.size() >= longestAnswer)
            return;
        // Drawn before it is appended, while the length is still the index of the new character.
        drawAt(text_.size(), character);
        text_ += character;
    }

    void takeBack()
    {
        if (text_.empty())
            return;
        // Removed first, so that the length is the index of the character to blank. Writing the
        // blank moves the cursor on, so it has to be set back afterwards.
        text_.pop_back();
        drawAt(text_.size(), ' ');
        moveToEnd();
    }

    void moveToEnd()
    {
        const Place end = placeAfter(start_, text_.size());
        if (onScreen(end))
            screen_.moveTo(end.row, end.column);
    }

private:
    // Characters past the bottom of the screen are kept but not shown.
    void drawAt(std::size_t index, char character)
    {
        const Place place = placeAfter(start_, index);
        if (!onScreen(place))
            return;
        screen_.moveTo(place.row, place.column);
        screen_.write(std::string_view(&character, 1));
    }

    TextScreen& screen_;
    Place start_;  // where the first typed character goes
    std::string text_;
};

// What a key does to the line being typed; a key in no row types its
// character, if it has one.
enum class LineEdit { TakeBack, Finish, Cancel };
struct LineKey {
    KeyEvent key;
    LineEdit edit;
};
constexpr LineKey lineKeys[] = {
    {Key::Enter, LineEdit::Finish},
    {Key::Backspace, LineEdit::TakeBack},
    {Key::Escape, LineEdit::Cancel},  // where the caller lets it; else ignored
};

// Shows the prompt at the place and reads one line up to Enter; nothing
// when Escape cancels it (where `escapeCancels`).
std::optional<std::string> readLine(Editor& editor, Place start, std::string_view prompt, std::size_t& shownLength,
                                    bool escapeCancels)
{
    TextScreen& screen = editor.screen;
    screen.moveTo(start.row, start.column);
    const std::string shownPrompt = std::string(prompt) + "? ";
    screen.write(shownPrompt);
    shownLength = shownPrompt.size();
    EchoedLine line(screen, placeAfter(start, shownPrompt.size()));
    line.moveToEnd();
    for (;;) {
        const KeyEvent key = Wait::nextKey(editor);
        const LineKey* bound = KeyTable::find(lineKeys, key);
        if (bound == nullptr) {
            if (const char typed = key.typed())
                line.type(typed);
            continue;
        }
        switch (bound->edit) {
        case LineEdit::TakeBack: line.takeBack(); break;
        case LineEdit::Finish: return line.text();
        case LineEdit::Cancel:
            if (escapeCancels)
                return std::nullopt;
            break;
        }
    }
}

// inputLine, and inputLineOrEscape when `escapeCancels`.
std::optional<std::string> readAnswer(Editor& editor, std::string_view prompt, bool escapeCancels)
{
    TextScreen& screen = editor.screen;
    // Taken once, since writing moves the cursor and every repeat has to begin at the same place.
    const Place start{screen.cursorRow(), screen.cursorColumn()};
    bool redoShown = false;
    for (;;) {
        std::size_t promptLength = 0;
        const std::optional<std::string> typed = readLine(editor, start, prompt, promptLength, escapeCancels);
        if (!typed)
            return std::nullopt;
        const std::string& line = *typed;
        const LineAnswer answer = answerOf(line);
        // The row below the place after the last character. From column 1, 79 characters lead to
        // the next row, but 80 fill the row, put that place on the next one and so lead two rows
        // down.
        const Place next{placeAfter(start, promptLength + line.size()).row + 1, 1};
        if (answer.accepted) {
            if (redoShown) {
                screen.moveTo(std::min(start.row + 1, TextScreen::Rows), 1);
                screen.write(std::string(redoMessage.size(), ' '));
            }
            screen.moveTo(std::min(next.row, TextScreen::Rows), 1);
            return answer.text;
        }
        // Refused: the line is blanked, the message shown below it, and the
        // prompt asked again in the same place.
        blankFrom(screen, start, promptLength + line.size());
        // The message comes after the blanking because a line that wrapped also covers this row,
        // and blanking it later would wipe the message.
        screen.moveTo(std::min(start.row + 1, TextScreen::Rows), 1);
        screen.write(redoMessage);
        redoShown = true;
    }
}

}  // namespace

void show(Editor& editor, std::string_view text, int column)
{
    editor.screen.moveTo(Geometry::promptRow, column);
    editor.screen.writeLine(text);
}

void showUntilKey(Editor& editor, std::string_view text, AfterMessage after)
{
    show(editor, text);
    Wait::forPress(editor);
    // Moves the mark past the presses counted so far, so that a later discardCommandKeys drops
    // only what arrives after them. Without this, the mark stays where the command began and the
    // key goes with the rest.
    if (after == AfterMessage::ActsAsUsual)
        editor.keyboard.markCommandStart();  // the key is kept, as one typed between commands
}

void blank(Editor& editor, int count, int column)
{
    editor.screen.moveTo(Geometry::promptRow, column);
    // A negative count becomes zero; converted to an unsigned size it would ask for an enormous
    // string.
    editor.screen.write(std::string(static_cast<std::size_t>(std::max(count, 0)), ' '));
}

KeyEvent waitForOneOf(Editor& editor, std::initializer_list<KeyEvent> keys)
{
    Wait::pump(editor);
    editor.keyboard.discardWaitingKeys(GlobalKeys::test(editor));
    for (;;) {
        const KeyEvent key = Wait::nextKey(editor);
        if (std::find(keys.begin(), keys.end(), key) != keys.end())
            return key;
    }
}

bool askYesNo(Editor& editor, std::string_view question, bool enterMeansYes)
{
    show(editor, question);
    const KeyEvent answer = enterMeansYes ? waitForOneOf(editor, {Key::of('y'), Key::of('n'), Key::Enter})
                                          : waitForOneOf(editor, {Key::of('y'), Key::of('n')});
    blank(editor, static_cast<int>(withoutTrailingBlanks(question).size()));
    return answer != Key::of('n');
}

LineAnswer answerOf(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(' ');
    line = first == std::string_view::npos ? std::string_view{} : line.substr(first);

    // Each double quote switches the state, wherever it stands. A quote left open protects the
    // commas up to the end of the line, so "a,b without its closing quote is accepted as a,b.
    bool quoted = false;
    for (char character : line) {
        if (character == '"')
            quoted = !quoted;
        else if (character == ',' && !quoted)
            return {false, {}};
    }
    if (!line.empty() && line.front() == '"') {
        // The closing quote's index less one is the length of the text between: in "ab" it stands
        // at 3, which gives 2 characters. Blanks inside the quotes are kept, and what follows the
        // closing quote is dropped.
        const std::size_t close = line.find('"', 1);
        return {true, std::string(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1))};
    }
    return {true, std::string(withoutTrailingBlanks(line))};
}

std::optional<std::string> inputLineOrEscape(Editor& editor, std::string_view prompt)
{
    return readAnswer(editor, prompt, true);
}

std::string inputLine(Editor& editor, std::string_view prompt)
{
    // Without Escape to cancel, readAnswer returns only with an accepted answer, so there is a
    // value to take.
    return *readAnswer(editor, prompt, false);
}

}  // namespace Prompt

namespace Prompt {

std::optional<std::string> askLine(Editor& editor, std::string_view prompt)
{
    editor.screen.moveTo(Geometry::promptRow, 1);
    std::optional<std::string> answer = inputLineOrEscape(editor, prompt);
    blank(editor, answerWidth);
    return answer;
}

}  // namespace Prompt
