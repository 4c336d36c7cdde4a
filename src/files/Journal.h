#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "editor/WorkKeeper.h"
#include "files/JournalWriter.h"

class FileSystem;

// Where the recovery journals are kept, and who this editor is.
struct JournalPlace {
    std::string stateFolder;  // made with mode 0700; used only while no one else may write it
    int processId = 0;
};

// The recovery journal, as editors keep a swap file: from the first change
// that leaves unsaved notes on, the tab is kept in a journal of the state
// folder, one for each work file (its real folder and its name; the work
// file is the one the tab came from or was saved to, or the name it was
// started with), written within a second of a change, appended and flushed
// by a thread of its own (`JournalWriter`). A Save, a Load, undoing back to
// what was saved, or emptying the tab removes it; so do a clean quit and a
// written rescue file (`remove`). The editor holds a lock on its journal
// for as long as it keeps it, so that a journal whose lock no one holds is
// one whose writer is gone. A journal that cannot be kept is no failure of
// the editor: the user is told once, and again when it is kept again.
class Journal final : public WorkKeeper {
public:
    // A change is written this long after it was made, so that a burst of
    // keys is one write.
    static constexpr std::chrono::milliseconds delay{500};

    Journal(FileSystem& files, JournalPlace place);

    // At start-up, on the main screen: the newest journal of the work file
    // whose writer is gone is offered on the prompt row; "y" brings back
    // its tab, view and cursor as unsaved changes, and this editor takes the
    // journal over; "n" deletes it. Where another editor holds a journal of
    // the work file, nothing is asked and the user is told. A journal that
    // cannot be read is reported and kept.
    void offerRecovery(Editor& editor);

    std::optional<TimePoint> keep(Editor& editor) override;
    std::optional<std::string> takeNotice() override;

    // Removes this editor's journal, and waits until it is gone.
    void remove();
    // Waits until everything handed to the journal's thread is written.
    void settle();

    // The state folder, made where missing, when it is private; nothing
    // where no file of ours may go there.
    std::optional<std::string> rescueFolder();

    // This editor's journal; empty while it keeps none.
    std::string path() const { return writer_.path(); }

private:
    // The journal of a work file; nothing where its folder is gone.
    const std::optional<JournalTarget>& targetOf(const std::string& workFile);
    void handOver(const Editor& editor);
    // Why the journal cannot be kept now; nothing while it can.
    std::optional<std::string> whyOff() const;

    FileSystem& files_;
    JournalPlace place_;
    JournalWriter writer_;
    bool private_ = true;  // false: the state folder is not ours alone, and no journal is kept
    std::optional<std::string> targetFile_;  // the work file `target_` was made for
    std::optional<JournalTarget> target_;
    bool handedOver_ = false;  // a journal may exist
    std::uint64_t handedRevision_ = 0;
    std::string handedFile_;
    std::optional<TimePoint> dueAt_;
    std::deque<std::string> notices_;
    std::optional<std::string> reportedOff_;  // the last reason told
};
