#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "app/StartUp.h"
#include "editor/Editor.h"
#include "files/Journal.h"
#include "platform/PosixSystem.h"
#include "support/ScriptTerminal.h"

// Runs the real editor, from start-up on, on a script of keys until the
// script is used up and the editor waits for more; then the test inspects it.
class Harness {
public:
    // How the journal's thread keeps pace with the virtual clock.
    enum class JournalPace {
        InStep,  // what the editor hands over is written before the clock moves on
        Free,    // it runs as it runs in the program
    };

    // With a journal, the editor keeps it as the program does; in step,
    // what it hands to the journal is written by the time a run returns. A
    // start file is opened as the command line opens one.
    explicit Harness(std::string_view script, Journal* journal = nullptr,
                     const std::optional<StartFile>& file = std::nullopt, JournalPace pace = JournalPace::InStep);

    // Goes on with more keys from the top of a main-loop pass, as the editor
    // does after a failure report; `afterPass` is called at the end of every
    // pass (MainLoop::run).
    void run(std::string_view script, const std::function<void()>& afterPass = {});

    Editor& editor() { return *editor_; }
    // The editor's files, on which a test plans faults.
    PosixFileSystem& files() { return system_.files; }
    EditorState& state() { return editor_->state; }
    const TextScreen& screen() const { return editor_->screen; }
    ScriptTerminal& terminal() { return terminal_; }
    const ScriptTerminal& terminal() const { return terminal_; }
    bool quit() const { return quit_; }  // the editor ended by the quit command

    // The text shown at a row from a column on, as UTF-8.
    std::string text(int row, int column, int length) const;

private:
    void startCommand();
    void settle();

    ScriptTerminal terminal_;
    PosixSystem system_;
    Journal* journal_;  // kept in step with the clock
    std::unique_ptr<Editor> editor_;
    bool quit_ = false;
};
