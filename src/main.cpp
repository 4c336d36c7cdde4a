#include <csignal>
#include <iostream>
#include <memory>

#include "app/CommandLine.h"
#include "app/Launch.h"
#include "editor/Editor.h"
#include "app/StartUp.h"
#include "files/Rescue.h"
#include "platform/PosixFileSystem.h"
#include "platform/TerminalSession.h"

int main(int argc, char* argv[])
{
    // A write past the limit on the size of files then fails (EFBIG) and is
    // reported like a full disk, where the signal would end the program
    // with the tab unsaved and a half-written file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    PosixFileSystem files;
    return Launch::run(CommandLine::parse({argv + 1, argv + argc}), files, std::cout, std::cerr,
                       [&files](const std::optional<StartFile>& file) {
        // The editor outlives the run, so that a tab cut short by a hang-up
        // or a stop signal can still be saved once the terminal is given back.
        std::unique_ptr<Editor> editor;
        return runInTerminal(
            [&](Terminal& terminal) {
                editor = std::make_unique<Editor>(terminal, files);
                startEditor(*editor, file);
            },
            [&]() -> std::optional<int> { return editor ? Rescue::afterCutShortRun(*editor, std::cerr) : std::nullopt; });
    });
}
