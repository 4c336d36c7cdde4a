#include "help/OptionsScreen.h"

#include <cctype>
#include <optional>
#include <string>

#include "core/ScreenGeometry.h"
#include "editor/Drawing.h"
#include "editor/Editor.h"
#include "editor/Prompt.h"
#include "help/HelpBox.h"
#include "help/HelpTexts.h"
#include "screen/Colour.h"

namespace OptionsScreen {
namespace {

// Where the values stand, right of their labels in the box.
constexpr int toleranceRow = Geometry::popupFirstRow + 2;
constexpr int toleranceColumn = 34;
constexpr int chordModeRow = Geometry::popupFirstRow + 6;
constexpr int chordModeColumn = 22;

constexpr int highestTolerance = 3;

void showValues(Editor& editor)
{
    TextScreen& screen = editor.screen;
    screen.setColour(Colour::Yellow);
    screen.moveTo(toleranceRow, toleranceColumn);
    screen.writeLine(" " + std::to_string(editor.state.solverTolerance) + " ");
    screen.moveTo(chordModeRow, chordModeColumn);
    screen.writeLine(editor.state.chordMode ? "Enabled " : "Disabled");
}

// The next "t" or "c", either case, in lower case; nothing once Escape has
// been acted on. Other keys are ignored.
std::optional<char> nextOptionKey(Editor& editor)
{
    for (;;) {
        const std::optional<KeyEvent> key = HelpBox::nextKeyUnlessEscaped(editor);
        if (!key)
            return std::nullopt;
        const char option = static_cast<char>(std::tolower(static_cast<unsigned char>(key->typed())));
        if (option == 't' || option == 'c')
            return option;
    }
}

void change(EditorState& state, char option)
{
    if (option == 't') {
        if (++state.solverTolerance > highestTolerance)
            state.solverTolerance = 1;
    } else {
        state.chordMode = !state.chordMode;
    }
}

}  // namespace

void run(Editor& editor)
{
    Prompt::show(editor, " Press [t] or [c] to change option");
    HelpBox::showExitHint(editor);
    showOptions(editor);
    redrawEditorScreen(editor);
}

void showOptions(Editor& editor)
{
    editor.traps.switchOff(GlobalKey::F1);
    editor.traps.switchOff(GlobalKey::F2);
    editor.traps.switchOff(GlobalKey::F5);
    HelpBox::drawPage(editor, HelpTexts::optionsPage());
    showValues(editor);
    // Escape pressed from now on closes it; one pressed while editing was
    // dropped.
    editor.traps.switchOn(GlobalKey::Escape);
    while (const std::optional<char> option = nextOptionKey(editor)) {
        change(editor.state, *option);
        showValues(editor);
    }
    HelpBox::close(editor);
}

}  // namespace OptionsScreen
