#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "core/CompactCell.h"
#include "files/JournalFormat.h"
#include "seam/PrivateFolder.h"

class FileSystem;

// What a journal is to hold: every cell of the tab, the view and the music.
struct JournalContent {
    std::array<CompactCell, Tab::Cells> cells{};
    JournalFormat::View view;
};

// Which journal: the work file's header, and the name that its journals'
// names begin with.
struct JournalTarget {
    std::string key;
    JournalFormat::Header header;
};

// Writes the recovery journal on a thread of its own, so that no key waits
// for the disk: the editor hands over what the journal is to hold and goes
// on at once; the thread brings the journal there and flushes it. What is
// handed over while the thread is busy replaces what it has not begun. The
// thread starts with the first thing handed over and is ended by the
// destructor, once everything handed over is done. Its files are those of a
// private folder, each held locked while this editor keeps it.
class JournalWriter {
public:
    // Once the additions pass this many bytes and twice the whole tab's,
    // the journal is written anew in one piece.
    static constexpr std::size_t rewriteAfter = 64 * 1024;

    JournalWriter(FileSystem& files, std::string folder, int processId);
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    // Before anything is handed over: the folder opened at start, or what
    // kept it from being opened (it is tried again at the next write).
    void begin(std::unique_ptr<PrivateFolder> folder);
    void begin(FolderTrouble trouble);
    // Before anything is handed over: a journal taken over from an earlier
    // run, which this editor keeps from now on; the next write puts its
    // whole content in place.
    void adopt(std::unique_ptr<HeldFile> file, const JournalTarget& target);

    // The journal of `target` is to hold `content`: a new journal under the
    // first free name (the one kept so far goes once it is there), or the
    // changed cells added, or past `rewriteAfter` the whole anew.
    void write(const JournalTarget& target, std::shared_ptr<const JournalContent> content);
    // No journal: the one kept is removed.
    void remove();
    // Waits until everything handed over is done.
    void settle();

    // What the last write met; nothing when it was written.
    std::optional<FolderTrouble> trouble() const;
    // The journal kept; empty while there is none.
    std::string path() const;

private:
    struct Write {
        JournalTarget target;
        std::shared_ptr<const JournalContent> content;
    };
    struct Removal {};
    using Job = std::variant<Write, Removal>;

    void hand(Job job);
    void run();
    void carryOut(const Job& job);
    void put(const Write& job);
    void startAnew(const Write& job);
    std::string whole(const Write& job) const;

    FileSystem& files_;
    const std::string folderPath_;
    const int processId_;

    mutable std::mutex lock_;
    std::condition_variable handed_;
    std::condition_variable done_;
    std::optional<Job> pending_;
    bool busy_ = false;
    bool ending_ = false;
    std::optional<FolderTrouble> trouble_;
    std::string heldName_;  // the journal's name, for `path`

    // Used by the thread alone once it runs.
    std::unique_ptr<PrivateFolder> folder_;
    std::unique_ptr<HeldFile> held_;
    std::string heldKey_;
    bool rewriteHeld_ = false;  // taken over: written whole at the next write
    std::shared_ptr<const JournalContent> written_;  // what the journal holds
    std::size_t added_ = 0;      // bytes added since it was last written whole
    std::size_t wholeSize_ = 0;  // and how long it was then

    std::thread thread_;  // last: it ends before the rest goes
};
