/*
 * Shows the options page and changes the editor's state from single keys. The loop takes a key
 * from the help box, finds it in the table and runs its function, which says whether the screen
 * stays open. Changes go straight into the state, so Escape keeps them.
 */
#include "help/OptionsScreen.h"

#include <string>

#include "core/ScreenGeometry.h"
#include "editor/Drawing.h"
#include "editor/Editor.h"
#include "editor/KeyTable.h"
#include "editor/Prompt.h"
#include "help/HelpBox.h"
#include "help/HelpTexts.h"
#include "screen/Colour.h"

namespace OptionsScreen {
namespace {

// Where the values stand, right of their labels in the box.
constexpr int toleranceRow = Geometry::popupFirstRow + 2;
constexpr int toleranceColumn = 34;
// The label is the fifth body row, and body rows start two below the top of the box: 2 + 4 = 6.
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
    // The blank after "Enabled" makes it as long as "Disabled", so that it covers the old word's
    // last letter.
    screen.writeLine(editor.state.chordMode ? "Enabled " : "Disabled");
}

enum class Turn { Goes, Closes };

Turn cycleTolerance(Editor& editor)
{
    EditorState& state = editor.state;
    // From 3 the step gives 4, which is over the limit and goes back to 1.
    if (++state.solverTolerance > highestTolerance)
        state.solverTolerance = 1;
    showValues(editor);
    return Turn::Goes;
}

Turn switchChordMode(Editor& editor)
{
    editor.state.chordMode = !editor.state.chordMode;
    showValues(editor);
    return Turn::Goes;
}

Turn close(Editor&)
{
    return Turn::Closes;
}

Turn ignore(Editor&)
{
    return Turn::Goes;
}

// The options' own keys, each in force at once. F1, F2 and F5 do nothing
// here; the editor's other global keys act as while editing, and every
// other key is ignored.
struct OptionKey {
    KeyEvent key;
    Turn (*run)(Editor&);
};
// F1, F2 and F5 are bound to `ignore` rather than left out: listed here they count as the box's
// own, so the key wait returns them instead of running them as global keys.
constexpr OptionKey keys[] = {
    {Key::of('t'), cycleTolerance}, {Key::of('T'), cycleTolerance}, {Key::of('c'), switchChordMode},
    {Key::of('C'), switchChordMode}, {Key::Escape, close},          {Key::function(1), ignore},
    {Key::function(2), ignore},     {Key::function(5), ignore},
};

bool isOwn(const KeyEvent& key)
{
    return KeyTable::find(keys, key) != nullptr;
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
    HelpBox::drawPage(editor, HelpTexts::optionsPage());
    showValues(editor);
    for (;;) {
        const OptionKey* bound = KeyTable::find(keys, HelpBox::nextKey(editor, isOwn));
        // A key that is neither listed nor global comes back unbound, and the loop waits on.
        if (bound != nullptr && bound->run(editor) == Turn::Closes)
            break;
    }
    HelpBox::close(editor);
}

}  // namespace OptionsScreen
