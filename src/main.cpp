#include <iostream>
#include <memory>

#include "editor/Editor.h"
#include "editor/StartUp.h"
#include "files/Rescue.h"
#include "platform/TerminalSession.h"

int main()
{
    // The editor outlives the run, so that a tab cut short by a hang-up or a
    // stop signal can still be saved once the terminal is given back.
    std::unique_ptr<Editor> editor;
    return runInTerminal(
        [&](Terminal& terminal) {
            editor = std::make_unique<Editor>(terminal);
            startEditor(*editor);
        },
        [&]() -> std::optional<int> { return editor ? Rescue::afterCutShortRun(*editor, std::cerr) : std::nullopt; });
}
