#include "support/Harness.h"

#include "app/MainLoop.h"
#include "app/StartUp.h"
#include "screen/Cp437.h"

namespace {

// Runs until the editor quits (true) or waits past the end of the script.
template <typename Body>
bool runUntilScriptDone(Body body)
{
    try {
        body();
        return true;
    } catch (const ScriptDone&) {
        return false;
    }
}

}  // namespace

Harness::Harness(std::string_view script, Journal* journal, const std::optional<StartFile>& file, JournalPace pace)
    : terminal_(script), journal_(pace == JournalPace::InStep ? journal : nullptr),
      editor_(std::make_unique<Editor>(terminal_, system_.files, system_.library, system_.environment))
{
    if (journal_)
        terminal_.beforeEachWait([journal] { journal->settle(); });
    quit_ = runUntilScriptDone([&] { startEditor(*editor_, file, journal); });
    settle();
    startCommand();
}

void Harness::settle()
{
    if (journal_)
        journal_->settle();
}

// What the test calls next runs as a command does: the keys it sends after
// this are a command's, dropped after it as the main loop drops them.
void Harness::startCommand()
{
    editor_->keyboard.markCommandStart();
}

void Harness::run(std::string_view script, const std::function<void()>& afterPass)
{
    terminal_.add(script);
    quit_ = runUntilScriptDone([&] { MainLoop::run(*editor_, afterPass); });
    settle();
    startCommand();
}

std::string Harness::text(int row, int column, int length) const
{
    std::string bytes;
    // Columns count from 1, so the last one is Columns itself; a length that runs past it gives a
    // shorter text.
    for (int c = column; c < column + length && c <= TextScreen::Columns; ++c)
        bytes += static_cast<char>(screen().byteAt(row, c));
    return Cp437::toUtf8(bytes);
}
