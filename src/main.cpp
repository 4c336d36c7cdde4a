#include <memory>

#include "editor/Editor.h"
#include "editor/StartUp.h"
#include "platform/TerminalSession.h"

int main()
{
    return runInTerminal([](Terminal& terminal) {
        auto editor = std::make_unique<Editor>(terminal);
        startEditor(*editor);
    });
}
