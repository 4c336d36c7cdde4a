#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <thread>

#include "app/CommandLine.h"
#include "app/Launch.h"
#include "editor/Editor.h"
#include "app/StartUp.h"
#include "files/Journal.h"
#include "files/Rescue.h"
#include "platform/PosixSystem.h"
#include "platform/ProcessInfo.h"
#include "platform/StandardStreams.h"
#include "platform/TerminalSession.h"

namespace {

// The recovery journal's place: the state folder and this process.
std::unique_ptr<Journal> journalFor(FileSystem& files)
{
    const std::optional<std::filesystem::path> stateHome = ProcessInfo::stateHome();
    if (!stateHome)
        return nullptr;
    return std::make_unique<Journal>(files, JournalPlace{(*stateHome / "fretly").string(), ProcessInfo::ownId()});
}

// Where what the synthesizer's libraries print is kept: the state folder's
// sound.log.
std::optional<std::string> soundLog()
{
    const std::optional<std::filesystem::path> stateHome = ProcessInfo::stateHome();
    if (!stateHome)
        return std::nullopt;
    return (*stateHome / "fretly" / "sound.log").string();
}

#ifdef FRETLY_FAULT_KEY
// Built into the test program fretly_faulty only: F12 throws std::bad_alloc
// out of the editor, as memory running out would.
class FaultKeyTerminal final : public Terminal {
public:
    explicit FaultKeyTerminal(Terminal& terminal) : terminal_(terminal) {}
    void present(const TextScreen& screen) override { terminal_.present(screen); }
    std::optional<KeyEvent> next(TimePoint deadline) override
    {
        std::optional<KeyEvent> press = terminal_.next(deadline);
        if (press && press->code == KeyCode::F12)
            throw std::bad_alloc();
        return press;
    }
    TimePoint now() const override { return terminal_.now(); }

private:
    Terminal& terminal_;
};

// FRETLY_SLOW_FSYNC=MS makes every flush to the disk take that long, as on
// a slow disk, so that the benchmarks can show that no key waits for one.
void slowDownFlushes(PosixFileSystem& files)
{
    const char* milliseconds = std::getenv("FRETLY_SLOW_FSYNC");
    if (milliseconds == nullptr)
        return;
    const std::chrono::milliseconds pause(std::atoi(milliseconds));
    for (const FileStep step : {FileStep::Flush, FileStep::SyncFolder})
        files.pauseAt(step, [pause] { std::this_thread::sleep_for(pause); });
}
#endif

}  // namespace

int main(int argc, char* argv[])
{
    StandardStreams::keepTaken();
    // A write past the limit on the size of files then fails (EFBIG) and is
    // reported like a full disk, where the signal would end the program
    // with the tab unsaved and a half-written file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    const CommandLine::Request request = CommandLine::parse({argv + 1, argv + argc});
    // Without the terminal, a pipe whose reader has gone fails the write
    // (EPIPE), which is reported; the editor counts SIGPIPE among the
    // signals that end it.
    if (request.action != CommandLine::Action::Edit)
        std::signal(SIGPIPE, SIG_IGN);
    PosixSystem system(soundLog());
    PosixFileSystem& files = system.files;
#ifdef FRETLY_FAULT_KEY
    slowDownFlushes(files);
#endif
    return Launch::run(request, files, system.library, system.environment, StandardStreams::writeOut, std::cerr,
                       [&](const std::optional<StartFile>& file) {
        // The editor outlives the run, so that a tab cut short by a hang-up,
        // a signal or a failure can still be saved once the terminal is
        // given back.
        std::unique_ptr<Editor> editor;
        const std::unique_ptr<Journal> journal = journalFor(files);
        return runInTerminal(
            [&](Terminal& terminal) {
#ifdef FRETLY_FAULT_KEY
                FaultKeyTerminal faulty(terminal);
                editor = std::make_unique<Editor>(faulty, files, system.library, system.environment);
#else
                editor = std::make_unique<Editor>(terminal, files, system.library, system.environment);
#endif
                startEditor(*editor, file, journal.get());
            },
            [&]() -> std::optional<int> {
                return editor ? Rescue::afterCutShortRun(*editor, std::cerr, journal.get()) : std::nullopt;
            });
    });
}
