#include "editor/Freestyle.h"

#include <string_view>

#include "editor/Editor.h"
#include "editor/KeyTable.h"
#include "editor/Prompt.h"
#include "editor/TabEditing.h"
#include "editor/Wait.h"

namespace Freestyle {
namespace {

constexpr std::string_view hint = "Type characters .... [Enter] when finished ";

enum class Turn { Goes, Ends };

Turn finish(Editor& editor)
{
    Prompt::blank(editor, static_cast<int>(hint.size()));
    return Turn::Ends;
}

// Freestyle's own keys; every other key types its character.
struct FreestyleKey {
    KeyEvent key;
    Turn (*run)(Editor&);
};
constexpr FreestyleKey keys[] = {
    {Key::Enter, finish},
};

// Printable characters only, so that a cell never holds a control
// character.
Turn type(Editor& editor, const KeyEvent& key)
{
    if (const char typed = key.typed())
        TabEditing::storeAtCursor(editor, std::string_view(&typed, 1));
    return Turn::Goes;
}

}  // namespace

void run(Editor& editor)
{
    Prompt::show(editor, hint);
    for (;;) {
        const KeyEvent key = Wait::nextKey(editor);
        const FreestyleKey* bound = KeyTable::find(keys, key);
        if ((bound != nullptr ? bound->run(editor) : type(editor, key)) == Turn::Ends)
            return;
    }
}

}  // namespace Freestyle
