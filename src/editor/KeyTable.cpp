/*
 * Looks a press up in the editor's own command table and accepts it only if the row found is
 * marked global; testing and running share that lookup, so they agree on every key.
 */
#include "editor/KeyTable.h"

#include "editor/Editor.h"

namespace GlobalKeys {
namespace {

const Command* globalCommand(const Editor& editor, const KeyEvent& press)
{
    const Command* command = KeyTable::find(editor.commands, press);
    return command != nullptr && command->global ? command : nullptr;
}

}  // namespace

bool isGlobal(const Editor& editor, const KeyEvent& press)
{
    return globalCommand(editor, press) != nullptr;
}

std::function<bool(const KeyEvent&)> test(const Editor& editor)
{
    // The test refers to the editor, which must outlive it.
    return [&editor](const KeyEvent& press) { return isGlobal(editor, press); };
}

bool run(Editor& editor, const KeyEvent& press)
{
    const Command* command = globalCommand(editor, press);
    if (command == nullptr)
        return false;
    command->run(editor);
    return true;
}

}  // namespace GlobalKeys
