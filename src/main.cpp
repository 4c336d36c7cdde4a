#include <iostream>
#include <memory>

#include "app/CommandLine.h"
#include "app/Launch.h"
#include "editor/Editor.h"
#include "editor/StartUp.h"
#include "platform/TerminalSession.h"

int main(int argc, char* argv[])
{
    FileSystem files;
    return Launch::run(CommandLine::parse({argv + 1, argv + argc}), files, std::cout, std::cerr,
                       [](const std::optional<StartFile>& file) {
        return runInTerminal([&](Terminal& terminal) {
            auto editor = std::make_unique<Editor>(terminal);
            startEditor(*editor, file);
        });
    });
}
