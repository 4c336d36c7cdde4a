#pragma once

#include <initializer_list>
#include <span>
#include <vector>
#include <string>
#include <utility>

#include "core/TabDocument.h"
#include "support/Harness.h"

// Puts the editor in a given state and shows it, as if the user had got
// there: cursor, staves and cells.
struct Placement {
    int row = 1;
    int column = 5;
    int topStaff = 0;
    std::initializer_list<std::pair<CellIndex, std::string>> cells = {};
};

void place(Harness& harness, const Placement& placement);

// A mark in a corner that no drawing of the editor touches: it is gone only
// when the whole screen was cleared and drawn again.
void markScreen(Harness& harness);
bool screenRedrawn(const Harness& harness);

// The editor's table of commands with one key bound to another command,
// for as long as it lives.
class ReboundKey {
public:
    ReboundKey(Harness& harness, const KeyEvent& key, void (*run)(Editor&));
    ~ReboundKey();
    ReboundKey(const ReboundKey&) = delete;
    ReboundKey& operator=(const ReboundKey&) = delete;

private:
    Editor& editor_;
    std::span<const Command> before_;
    std::vector<Command> commands_;
};

// A command that fails as a file command does.
void failWithDiskError(Editor& editor);
