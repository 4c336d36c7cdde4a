#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

#include "seam/KeyEvent.h"

struct Editor;

// Each mode of the editor is a table that binds keys to what they do, and
// finds the row of a key press in it.
namespace KeyTable {

// A function key acts whatever modifiers are held with it; every other key
// only as it is bound.
constexpr bool matches(const KeyEvent& bound, const KeyEvent& press)
{
    return press == bound || (Key::isFunctionKey(press.code) && press.code == bound.code && bound.modifiers == 0);
}

// The row a press is bound to in a table of rows with a `key`; nothing
// when it is bound to none.
template <typename Row>
const Row* find(std::span<const Row> rows, const KeyEvent& press)
{
    for (const Row& row : rows)
        if (matches(row.key, press))
            return &row;
    return nullptr;
}

template <typename Row, std::size_t N>
const Row* find(const Row (&rows)[N], const KeyEvent& press)
{
    return find(std::span<const Row>(rows), press);
}

}  // namespace KeyTable

// A key of the main screen and the command it runs.
struct Command {
    KeyEvent key;
    // Its words on the help pages, one line for each place that lists it;
    // empty where they do not list it.
    std::string_view help;
    void (*run)(Editor&);
    // A global key also acts while the help or the options are shown, and
    // one pressed while a command runs acts once the command is done.
    bool global = false;
};

// The global keys of the editor's table of commands (`Editor::commands`).
namespace GlobalKeys {

bool isGlobal(const Editor& editor, const KeyEvent& press);

// `isGlobal` for the keyboard's choices of what to keep.
std::function<bool(const KeyEvent&)> test(const Editor& editor);

// Runs the command of a global key; false, and nothing done, for any other
// key.
bool run(Editor& editor, const KeyEvent& press);

}  // namespace GlobalKeys
