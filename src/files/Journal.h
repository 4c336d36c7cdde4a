#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/CompactCell.h"
#include "editor/WorkKeeper.h"
#include "files/JournalFormat.h"

class FileSystem;

// Where the recovery journals are kept, and who this editor is.
struct JournalPlace {
    std::string stateFolder;    // created with mode 0700 when first needed
    std::string currentFolder;  // the folder the editor runs in
    int processId = 0;
    std::string bootId;                   // empty where the system does not tell
    // Whether a process of that id runs (on this boot).
    std::function<bool(int processId)> running;
};

// The recovery journal, as editors keep a swap file: from the first change
// that leaves unsaved notes on, the tab is kept in a journal of the state
// folder, one for each current folder and current file name, written within
// a second of a change (appended and flushed). A Save, a Load, undoing back
// to what was saved, or emptying the tab removes it; so do a clean quit and
// a written rescue file (`remove`). A journal that cannot be written is no
// failure of the editor: it tries again at the next change.
class Journal final : public WorkKeeper {
public:
    // A change is written this long after it was made, so that a burst of
    // keys is one write.
    static constexpr std::chrono::milliseconds delay{500};
    // Once the additions pass this many bytes and twice the whole tab's,
    // the journal is written anew in one piece.
    static constexpr std::size_t rewriteAfter = 64 * 1024;

    Journal(FileSystem& files, JournalPlace place);

    // At start-up, on the main screen: the newest journal of this folder and
    // file name whose writer is gone is offered on the prompt row; "y"
    // brings back its tab, view and cursor as unsaved changes, and this
    // editor takes the journal over; "n" deletes it. A journal that cannot
    // be read is reported and kept.
    void offerRecovery(Editor& editor);

    std::optional<TimePoint> keep(Editor& editor) override;

    // Removes this editor's journal.
    void remove();

    const JournalPlace& place() const { return place_; }
    // This editor's journal; empty while it keeps none.
    const std::string& path() const { return path_; }

private:
    std::string keyOf(const std::string& fileName) const;
    JournalFormat::Header headerFor(const std::string& fileName) const;
    void write(Editor& editor);
    void start(Editor& editor);
    // Whether nothing stands under the name now.
    bool gone(const std::string& path);
    // The whole tab as one batch, against an empty one.
    std::string snapshot(const Editor& editor);
    JournalFormat::Batch changesSinceLast(const Editor& editor);
    void remember(const Editor& editor);

    FileSystem& files_;
    JournalPlace place_;
    std::string path_;
    std::string fileName_;  // the current file name the journal is kept for
    std::array<CompactCell, Tab::Cells> written_{};  // the tab as the journal holds it
    JournalFormat::View writtenView_;
    std::uint64_t writtenRevision_ = 0;
    std::optional<TimePoint> dueAt_;
    std::size_t added_ = 0;     // bytes appended since the journal was last written whole
    std::size_t wholeSize_ = 0;  // and how long it was then
};
