#include "editor/Wait.h"

#include <algorithm>
#include <chrono>

#include "editor/Editor.h"
#include "editor/KeyTraps.h"

namespace Wait {
namespace {

// A wait for a key has no deadline of its own; it wakes this often to look
// again, which costs nothing measurable.
constexpr auto keyWaitSlice = std::chrono::minutes(10);

void pump(Editor& editor)
{
    while (const auto press = editor.terminal.next(editor.terminal.now()))
        editor.keyboard.accept(*press);
}

}  // namespace

// A handler runs with its own key held and is switched on again afterwards
// unless it switched its key off itself; its screens read keys as a
// command's do.
void runHandler(Editor& editor, GlobalKey key)
{
    const bool betweenCommands = editor.keyboard.betweenCommands();
    editor.keyboard.setBetweenCommands(false);
    editor.traps.hold(key);
    if (const KeyHandler handler = editor.traps.handler(key))
        handler(editor);
    if (editor.traps.state(key) != KeyState::Off)
        editor.traps.switchOn(key);
    editor.keyboard.setBetweenCommands(betweenCommands);
}

void checkPoint(Editor& editor)
{
    pump(editor);
    while (const auto key = editor.traps.takeRunnable()) {
        runHandler(editor, *key);
        pump(editor);
    }
}

bool until(Editor& editor, TimePoint deadline)
{
    const std::uint64_t pressesBefore = editor.keyboard.presses();
    for (;;) {
        checkPoint(editor);
        if (editor.keyboard.presses() != pressesBefore)
            return true;
        if (editor.terminal.now() >= deadline)
            return false;
        TimePoint wake = deadline;
        if (editor.keeper != nullptr)
            if (const std::optional<TimePoint> due = editor.keeper->keep(editor))
                wake = std::min(wake, *due);
        editor.terminal.present(editor.screen);
        if (const auto press = editor.terminal.next(wake))
            editor.keyboard.accept(*press);
    }
}

std::optional<KeyEvent> readKey(Editor& editor)
{
    checkPoint(editor);
    return editor.keyboard.take();
}

void forKey(Editor& editor)
{
    while (!editor.keyboard.hasKey())
        until(editor, editor.terminal.now() + keyWaitSlice);
}

void forKeyOrEscape(Editor& editor)
{
    checkPoint(editor);  // an Escape pressed since it was switched on acts without a wait
    while (!editor.keyboard.hasKey() && !editor.state.escPressed)
        until(editor, editor.terminal.now() + keyWaitSlice);
}

std::uint64_t forPress(Editor& editor)
{
    checkPoint(editor);
    const std::uint64_t before = editor.keyboard.presses();
    while (editor.keyboard.presses() == before)
        until(editor, editor.terminal.now() + keyWaitSlice);
    return before;
}

KeyEvent nextKey(Editor& editor)
{
    forKey(editor);
    return *readKey(editor);
}

}  // namespace Wait
