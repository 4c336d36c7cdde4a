/*
 * Blocks the editor until a key press or a deadline, moving presses from the terminal into the
 * keyboard buffer. The waits for a key repeat until, which compares press counts, so keys left in
 * the buffer cannot end it. Before blocking, it gives the keeper its turn and presents the screen.
 */
#include "editor/Wait.h"

#include <algorithm>
#include <chrono>

#include "editor/Editor.h"

namespace Wait {
namespace {

// A wait for a key has no deadline of its own; it wakes this often to look
// again, which costs nothing measurable.
constexpr auto keyWaitSlice = std::chrono::minutes(10);

}  // namespace

void pump(Editor& editor)
{
    while (const auto press = editor.terminal.next(editor.terminal.now()))
        editor.keyboard.accept(*press);
}

bool until(Editor& editor, TimePoint deadline)
{
    // Counted before pumping, so a press still at the terminal ends the wait.
    const std::uint64_t pressesBefore = editor.keyboard.presses();
    for (;;) {
        pump(editor);
        if (editor.keyboard.presses() != pressesBefore)
            return true;
        if (editor.terminal.now() >= deadline)
            return false;
        TimePoint wake = deadline;
        // Work due in 2 seconds cuts a 10-minute sleep to 2; the loop then goes round without
        // returning.
        if (editor.keeper != nullptr)
            if (const std::optional<TimePoint> due = editor.keeper->keep(editor))
                wake = std::min(wake, *due);
        editor.terminal.present(editor.screen);
        if (const auto press = editor.terminal.next(wake))
            editor.keyboard.accept(*press);
    }
}

std::uint64_t forPress(Editor& editor)
{
    // Pumped before counting, unlike in until, so presses that have already arrived do not count.
    pump(editor);
    const std::uint64_t before = editor.keyboard.presses();
    while (editor.keyboard.presses() == before)
        until(editor, editor.terminal.now() + keyWaitSlice);
    return before;
}

bool everyKey(const KeyEvent&)
{
    return true;
}

std::optional<KeyEvent> keyNow(Editor& editor, TakesGlobalKey takes)
{
    pump(editor);
    return editor.keyboard.takeForCommand([&editor, takes](const KeyEvent& key) {
        // The null test comes first: noGlobalKey must not be called.
        return GlobalKeys::isGlobal(editor, key) && (takes == noGlobalKey || !takes(key));
    });
}

KeyEvent nextKey(Editor& editor, TakesGlobalKey takes)
{
    for (;;) {
        if (const std::optional<KeyEvent> key = keyNow(editor, takes))
            return *key;
        until(editor, editor.terminal.now() + keyWaitSlice);
    }
}

}  // namespace Wait
