// Takes the terminal as the editor does, shows a line, and at the first key
// ends in std::terminate: an exception escapes a function that must not
// throw. The end-to-end tests check that the terminal is given back.
#include <stdexcept>

#include "platform/TerminalSession.h"
#include "screen/TextScreen.h"

namespace {

void fail()
{
    throw std::runtime_error("the probe fails");
}

void failWithoutThrowing() noexcept
{
    fail();
}

}  // namespace

int main()
{
    return runInTerminal([](Terminal& terminal) {
        TextScreen screen;
        screen.write("Probe: press a key");
        terminal.present(screen);
        terminal.next(terminal.now() + std::chrono::minutes(1));
        failWithoutThrowing();
    });
}
